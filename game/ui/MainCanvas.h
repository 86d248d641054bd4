#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

class UIController;

// The screen shown while the level is idle: a press starts the level, except
// one on the rate or share button, which belongs to that button.
class MainCanvas : public engine::Behaviour {
public:
    // The controller on the parent object, found when the screen is created.
    engine::Handle<game::UIController> UIController;
    // Names the level that a press starts ("Level 4").
    engine::Handle<engine::TextLabel> levelLabel;
    // Not bound: a press anywhere but on the rate and share buttons starts play.
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Button> rateButton;
    engine::Handle<engine::Button> shareButton;
    // Hidden for good when the screen starts.
    engine::Handle<engine::Button> adsButton;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // A press that arrives both as a touch and as a pointer press starts play once.
    void Update() override;

    void playAction();
    void rateAction();
    void shareAction();
    void adsAction();
    void videoAction();
    void AdsRemoved();

private:
    // A press there goes to the rate or share button and starts nothing.
    bool OnLinkButton(engine::Vector2 point) const;
};

}  // namespace game
