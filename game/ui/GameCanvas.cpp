/*
 * Turns what happens on the race screen into calls on the UI controller and into events for the
 * game. Resource buttons raise static events, which are handled here only between OnEnable and
 * OnDisable: a use is passed on as onShake or onMagnet, and an empty stock brings up the resources
 * screen over the race. The review prompt is opened by another static event and closed by its own
 * two buttons.
 */
#include "game/ui/GameCanvas.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIActions.h"
#include "game/core/GameManager.h"
#include "game/ui/ResourceButton.h"
#include "game/ui/UIController.h"

namespace game {

PD_COMPONENT(GameCanvas, "The in-game screen: pause, resource uses, the review prompt.") {
    fields.Add("pauseButton", &GameCanvas::pauseButton);
    fields.Add("skipButton", &GameCanvas::skipButton);
    fields.Add("reviewPanel", &GameCanvas::reviewPanel);
    fields.Add("reviewConfirmButton", &GameCanvas::reviewConfirmButton);
    fields.Add("reviewCancelButton", &GameCanvas::reviewCancelButton);
}

// The review prompt's buttons are bound in content.
PD_UI_ACTION(GameCanvas, reviewConfirmAction);
PD_UI_ACTION(GameCanvas, reviewCancelAction);
PD_UI_ACTION(GameCanvas, skipAction);

void GameCanvas::Start() {
    // The handle is empty until Start has run, which is why the methods that use the controller
    // test it first.
    UIController = game::UIController::OfScreen(*this);
    if (engine::Button* button = pauseButton.Get())
        button->AddClickListener<&GameCanvas::PauseAction>(this);
}

void GameCanvas::OnEnable() {
    // Every Subscribe here needs its Unsubscribe in OnDisable: the events are static and outlive
    // the screen, and a missing pair would add a second call at the next showing.
    UIController::onReviewAction.Subscribe<&GameCanvas::requestReview>(this);
    ResourceButton::onUseResource.Subscribe<&GameCanvas::useResource>(this);
    ResourceButton::onOutOfResource.Subscribe<&GameCanvas::outOfResource>(this);
}

void GameCanvas::OnDisable() {
    UIController::onReviewAction.Unsubscribe<&GameCanvas::requestReview>(this);
    ResourceButton::onUseResource.Unsubscribe<&GameCanvas::useResource>(this);
    ResourceButton::onOutOfResource.Unsubscribe<&GameCanvas::outOfResource>(this);
}

void GameCanvas::PauseAction() {
    // The member UIController hides the class of the same name, so the type needs its namespace
    // here.
    game::UIController* controller = UIController.Get();
    if (controller && GameManager::IsLevelStarted())
        controller->pauseAction();
    else
        GameManager::SetLevelState(LevelState::LevelIdle);
}

void GameCanvas::Update() {
    // The window lost focus or the tab went to the background mid-race.
    if (engine::Input::Current().FocusLost() && GameManager::IsLevelStarted())
        if (game::UIController* controller = UIController.Get()) controller->pauseAction();
}

// The button has already taken the unit from the stock before raising the event, so the count is
// not needed and nothing is subtracted here.
void GameCanvas::useResource(GameResouces gameResouce, int) {
    switch (gameResouce) {
        case GameResouces::Shakes:
            onShake.Raise();
            break;
        case GameResouces::Magnet:
            onMagnet.Raise();
            break;
        case GameResouces::None:
            break;
    }
}

void GameCanvas::outOfResource(GameResouces gameResouce) {
    // Stored before the screen is shown, so that code run by the showing already finds which
    // resource ran out.
    GameManager::rewardResource = gameResouce;
    if (game::UIController* controller = UIController.Get()) controller->ShowResourcesOverRace();
}

void GameCanvas::requestReview() {
    // Index 6 returns here and index 7 passes. The flag is set when the prompt opens, not when it
    // is answered, so cancelling also counts as having been asked.
    if (GameManager::gameLevelIndex < 7 || GameManager::isReviewRequested) return;
    GameManager::isReviewRequested = true;
    if (engine::SceneObject* panel = reviewPanel.Get()) panel->SetActive(true);
}

void GameCanvas::reviewConfirmAction() {
    if (engine::SceneObject* panel = reviewPanel.Get()) panel->SetActive(false);
    GameManager::RequestStoreReview();
}

void GameCanvas::reviewCancelAction() {
    if (engine::SceneObject* panel = reviewPanel.Get()) panel->SetActive(false);
}

void GameCanvas::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
    // Switches the button's whole scene object, so it disappears rather than just refusing taps.
    if (engine::Button* button = skipButton.Get()) button->Owner()->SetActive(canShowAd);
}

void GameCanvas::skipAction() {}

}  // namespace game
