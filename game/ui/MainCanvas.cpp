/*
 * Starts play from a press nearly anywhere on the idle screen, and handles its link buttons
 * separately. Awake finds the controller, Start binds the buttons, and OnEnable renews the level
 * name. Update polls the raw input each frame and filters it through OnLinkButton, while the rate
 * and share buttons answer through their click listeners.
 */
#include "game/ui/MainCanvas.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"
#include "game/core/GameManager.h"
#include "game/ui/StoreLinks.h"
#include "game/ui/UIController.h"

namespace game {

PD_COMPONENT(MainCanvas,
             "The main screen: a press starts the level, except on the rate and share links.") {
    fields.Add("levelLabel", &MainCanvas::levelLabel);
    fields.Add("playButton", &MainCanvas::playButton);
    fields.Add("rateButton", &MainCanvas::rateButton);
    fields.Add("shareButton", &MainCanvas::shareButton);
    fields.Add("adsButton", &MainCanvas::adsButton);
}

void MainCanvas::Awake() {
    UIController = game::UIController::OfScreen(*this);
}

void MainCanvas::Start() {
    if (engine::Button* button = rateButton.Get()) {
        // The listener is bound even where the button is then hidden; a hidden button simply gets
        // no clicks.
        button->AddClickListener<&MainCanvas::rateAction>(this);
        // Rating needs the store: a browser away from a phone has none to open.
        if (!engine::LinkOpener::Current().Opens("market")) button->Owner()->SetActive(false);
    }
    if (engine::Button* button = shareButton.Get())
        button->AddClickListener<&MainCanvas::shareAction>(this);
    if (engine::Button* button = adsButton.Get()) {
        button->AddClickListener<&MainCanvas::adsAction>(this);
        button->Owner()->SetActive(false);
    }
}

// Renewed at each showing, because the level index may have moved on while the screen was hidden.
void MainCanvas::OnEnable() {
    if (engine::TextLabel* label = levelLabel.Get())
        label->text = "Level " + std::to_string(GameManager::currentLevelIndex + 1);
}

// The test of pressed for null matters: an unset rateButton or shareButton also gives null, and a
// press on empty screen would then compare equal and never start play.
bool MainCanvas::OnLinkButton(engine::Vector2 point) const {
    const engine::Button* pressed = engine::UIEventSystem::Current().ButtonAt(point);
    return pressed && (pressed == rateButton.Get() || pressed == shareButton.Get());
}

// The touch count is tested before GetTouch(0), so no touch is read when there is none. Only the
// first touch can start play. Joining the two sources with "or" gives a single playAction in a
// frame where one press arrives as both.
void MainCanvas::Update() {
    const engine::Input& input = engine::Input::Current();
    const bool pointerPress = input.PrimaryButtonDown() && !OnLinkButton(input.PointerPosition());
    const bool touchBegan = input.TouchCount() > 0 &&
                            input.GetTouch(0).phase == engine::TouchPhase::Began &&
                            !OnLinkButton(input.GetTouch(0).position);
    if (pointerPress || touchBegan) playAction();
}

void MainCanvas::playAction() {
    if (game::UIController* controller = UIController.Get()) controller->ShowGameCanvas();
}

// Makes the same request as the confirm button of the in-game review prompt.
void MainCanvas::rateAction() {
    GameManager::RequestStoreReview();
}

void MainCanvas::shareAction() {
    engine::LinkOpener::Current().Share(GameManager::gamePublicUrl);
}

void MainCanvas::adsAction() {
    game::UIController* controller = UIController.Get();
    if (!controller) return;
    // Hiding comes first; in the other order the shop would be hidden along with the rest.
    controller->HideAllCanvas();
    controller->ShowCanvas(controller->shopCanvas.Get());
}

void MainCanvas::videoAction() {
    engine::LinkOpener::Current().Open(StoreWebPageLink());
}

void MainCanvas::AdsRemoved() {
    // The button goes before the controller is asked for its main action, so it is already gone
    // when the main screen comes up.
    if (engine::Button* button = adsButton.Get()) button->Owner()->SetActive(false);
    if (game::UIController* controller = UIController.Get()) controller->MainAction();
}

}  // namespace game
