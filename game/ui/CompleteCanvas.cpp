#include "game/ui/CompleteCanvas.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichTextLabel.h"
#include "game/core/GameManager.h"
#include "game/ui/DelayedButton.h"
#include "game/ui/UIController.h"

namespace game {

PD_COMPONENT(CompleteCanvas, "The completion screen: next level number, continue and dismiss.") {
    fields.Add("levelLabel", &CompleteCanvas::levelLabel);
    fields.Add("continueButton", &CompleteCanvas::continueButton);
    fields.Add("dismissButton", &CompleteCanvas::dismissButton);
}

void CompleteCanvas::Start() {
    UIController = game::UIController::OfScreen(*this);
    if (engine::Button* button = continueButton.Get())
        button->AddClickListener<&CompleteCanvas::ContinueAction>(this);
    if (engine::Button* button = dismissButton.Get())
        button->AddClickListener<&CompleteCanvas::DismissAction>(this);
}

void CompleteCanvas::OnEnable() {
    if (engine::SceneObject* label = levelLabel.Get())
        if (auto* text = label->GetComponent<engine::RichTextLabel>())
            text->text = "Level " + std::to_string(GameManager::currentLevelIndex);
    ShowButtonLater(*this, dismissButton, 1.0f);
}

void CompleteCanvas::ContinueAction() {
    if (game::UIController* controller = UIController.Get()) controller->ReplayAction();
}

void CompleteCanvas::DismissAction() {
    GameManager::SetLevelState(LevelState::LevelIdle);
}

}  // namespace game
