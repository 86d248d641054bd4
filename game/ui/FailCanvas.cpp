/*
 * Wires the failure screen's two buttons. Start finds the controller and binds the clicks, while
 * OnEnable restarts the dismiss delay at each showing. Replay goes through the controller; dismiss
 * sets the level state directly and needs no controller.
 */
#include "game/ui/FailCanvas.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/ui/DelayedButton.h"
#include "game/ui/UIController.h"

namespace game {

PD_COMPONENT(FailCanvas, "The failure screen: replay and dismiss.") {
    fields.Add("_audioSourceaudio", &FailCanvas::_audioSourceaudio);
    fields.Add("replayButton", &FailCanvas::replayButton);
    fields.Add("dismissButton", &FailCanvas::dismissButton);
}

void FailCanvas::Start() {
    // replayAction depends on this handle: with no controller found, a click on replay does
    // nothing.
    UIController = game::UIController::OfScreen(*this);
    if (engine::Button* button = replayButton.Get())
        button->AddClickListener<&FailCanvas::replayAction>(this);
    if (engine::Button* button = dismissButton.Get())
        button->AddClickListener<&FailCanvas::dismissAction>(this);
}

void FailCanvas::OnEnable() {
    ShowButtonLater(*this, dismissButton, 2.0f);
}

void FailCanvas::replayAction() {
    if (game::UIController* controller = UIController.Get()) controller->ReplayAction();
}

void FailCanvas::dismissAction() {
    GameManager::SetLevelState(LevelState::LevelIdle);
}

}  // namespace game
