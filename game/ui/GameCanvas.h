#pragma once

#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "game/core/GameTypes.h"

namespace game {

class UIController;

// The in-game screen: the pause button (and a focus loss), the resource
// buttons' uses, and the review prompt. Listens to the resource buttons only while it is shown.
class GameCanvas : public engine::Behaviour {
public:
    engine::Handle<game::UIController> UIController;
    engine::Handle<engine::Button> pauseButton;
    // Shown while a rewarded video can be offered.
    engine::Handle<engine::Button> skipButton;
    engine::Handle<engine::SceneObject> reviewPanel;
    engine::Handle<engine::Button> reviewConfirmButton;
    engine::Handle<engine::Button> reviewCancelButton;
    static inline engine::StaticEvent<> onMagnet;
    static inline engine::StaticEvent<> onShake;
    static inline engine::StaticEvent<> onLevelSkip;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // A focus loss mid-race pauses it as the pause button does.
    void Update() override;

    // Mid-race, pauses the race; otherwise (the level won or lost) ends the
    // run: back to idle, the main screen and a fresh level.
    void PauseAction();
    void useResource(GameResouces gameResouce, int count);
    void outOfResource(GameResouces gameResouce);
    // The prompt appears once per run of the application, from level index 7 on.
    void requestReview();
    void reviewConfirmAction();
    void reviewCancelAction();
    void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    void skipAction();
};

}  // namespace game
