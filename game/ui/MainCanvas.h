#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

namespace game {

class UIController;

// The screen shown while the level is idle: any press starts the level.
class MainCanvas : public engine::Behaviour {
public:
    // The controller on the parent object, found when the screen is created.
    engine::Handle<game::UIController> UIController;
    // Not bound: a press anywhere starts play.
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Button> rateButton;
    engine::Handle<engine::Button> shareButton;
    // Hidden for good when the screen starts.
    engine::Handle<engine::Button> adsButton;

    void Awake() override;
    void Start() override;
    // A press that arrives both as a touch and as a pointer press starts play once.
    void Update() override;

    void playAction();
    void rateAction();
    void shareAction();
    void adsAction();
    void videoAction();
    void AdsRemoved();
};

}  // namespace game
