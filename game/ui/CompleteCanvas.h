#pragma once

#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

namespace game {

class UIController;

// The completion screen: names the level just completed; continue at once,
// dismiss after 1 s.
class CompleteCanvas : public engine::Behaviour {
public:
    engine::Handle<game::UIController> UIController;
    // Carries the rich text label with "Level N".
    engine::Handle<engine::SceneObject> levelLabel;
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Button> dismissButton;
    static inline engine::StaticEvent<> onReplayAction;

    void Start() override;
    void OnEnable() override;

    void ContinueAction();
    void DismissAction();
};

}  // namespace game
