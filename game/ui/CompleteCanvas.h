#pragma once

#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

class UIController;

// The completion screen: names the level just completed (and says so when it
// was the last of the list); continue at once, dismiss after 1 s.
class CompleteCanvas : public engine::Behaviour {
public:
    engine::Handle<game::UIController> UIController;
    // Carries the rich text label with "Level N".
    engine::Handle<engine::SceneObject> levelLabel;
    // Shown only after the last level of the list: every level is done.
    engine::Handle<engine::TextLabel> allLevelsLabel;
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Button> dismissButton;
    static inline engine::StaticEvent<> onReplayAction;

    void Start() override;
    void OnEnable() override;

    void ContinueAction();
    void DismissAction();
};

}  // namespace game
