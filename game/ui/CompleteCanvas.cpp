#include "game/ui/CompleteCanvas.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichTextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/ui/DelayedButton.h"
#include "game/ui/UIController.h"

namespace game {

PD_COMPONENT(CompleteCanvas,
             "The completion screen: the completed level's number, continue and dismiss.") {
    fields.Add("levelLabel", &CompleteCanvas::levelLabel);
    fields.Add("allLevelsLabel", &CompleteCanvas::allLevelsLabel);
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

namespace {

// The index has already moved on to the next level, which makes it the number
// of the level just completed, counted from 1; only after the last level has
// it gone back to 0, and then the completed level is the last of the list.
int CompletedLevelNumber() {
    if (GameManager::currentLevelIndex > 0) return GameManager::currentLevelIndex;
    for (const SceneLoader* loader : engine::Engine::Current().FindObjectsOfType<SceneLoader>())
        return int(loader->sceneNames.size());
    return 0;
}

}  // namespace

void CompleteCanvas::OnEnable() {
    const int completed = CompletedLevelNumber();
    if (engine::SceneObject* label = levelLabel.Get())
        if (auto* text = label->GetComponent<engine::RichTextLabel>())
            text->text = "Level " + std::to_string(completed);
    // The list starts again from its first level after this one.
    if (engine::TextLabel* label = allLevelsLabel.Get()) {
        const bool lastLevel = GameManager::currentLevelIndex == 0 && completed > 0;
        label->text = "You finished all " + std::to_string(completed) + " levels!";
        label->Owner()->SetActive(lastLevel);
    }
    ShowButtonLater(*this, dismissButton, 1.0f);
}

void CompleteCanvas::ContinueAction() {
    if (game::UIController* controller = UIController.Get()) controller->ReplayAction();
}

void CompleteCanvas::DismissAction() {
    GameManager::SetLevelState(LevelState::LevelIdle);
}

}  // namespace game
