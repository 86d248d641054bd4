/*
 * Swaps UI panels in answer to button presses and level state changes. Buttons call the registered
 * actions, which show or hide panels and may set the level state; GameManager's state event comes
 * back through LevelStateChanged, which brings up the main panel on idle and schedules the end
 * panels. Both end panels read the level state again after their delays, since it may have moved
 * on. The panels share one audio source, the UI particles and the engine's pause flag, so the way
 * a panel is hidden matters: HideCanvas also stops sound and particles, a plain Hide() does not.
 */
#include "game/ui/UIController.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIActions.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"

namespace game {

PD_COMPONENT(UIController, "Shows the panel that the level state and the screens call for.") {
    fields.Add("UIParticle", &UIController::UIParticle);
    fields.Add("mainCanvas", &UIController::mainCanvas);
    fields.Add("gameCanvas", &UIController::gameCanvas);
    fields.Add("pauseCanvas", &UIController::pauseCanvas);
    fields.Add("failCanvas", &UIController::failCanvas);
    fields.Add("completeCanvas", &UIController::completeCanvas);
    fields.Add("shopCanvas", &UIController::shopCanvas);
    fields.Add("offerCanvas", &UIController::offerCanvas);
    fields.Add("resourcesCanvas", &UIController::resourcesCanvas);
    fields.Add("pauseButton", &UIController::pauseButton);
    fields.Add("centerLabel", &UIController::centerLabel);
    fields.Add("centerSubLabel", &UIController::centerSubLabel);
    fields.Add("saveReplayButton", &UIController::saveReplayButton);
    fields.Add("_completeClip", &UIController::_completeClip);
    fields.Add("_failClip", &UIController::_failClip);
}

// For the controls of the pause, shop, offer and resources panels.
PD_UI_ACTION(UIController, ShowMainCanvas);
PD_UI_ACTION(UIController, MainAction);
PD_UI_ACTION(UIController, ReplayAction);
PD_UI_ACTION(UIController, ShowGameCanvas);
PD_UI_ACTION(UIController, LevelCompletedQuick);
PD_UI_ACTION(UIController, ShowOffer);
PD_UI_ACTION(UIController, DismissOffer);
PD_UI_ACTION(UIController, pauseAction);
PD_UI_ACTION(UIController, resumeAction);
PD_UI_ACTION(UIController, quitAction);
PD_UI_ACTION(UIController, leaveRaceAction);
PD_UI_ACTION(UIController, saveReplayAction);
PD_UI_ACTION(UIController, closeResourcesAction);

void UIController::Start() {
    _audioSource = Owner()->GetComponent<engine::AudioSource>();
    ShowMainCanvas();
    GameManager::onLevelStateChanged.Subscribe<&UIController::LevelStateChanged>(this);
}

void UIController::OnDestroy() {
    // The event is static and outlives this object; left subscribed, it would call into a
    // destroyed controller.
    GameManager::onLevelStateChanged.Unsubscribe<&UIController::LevelStateChanged>(this);
}

void UIController::PlayClip(const engine::AssetRef<engine::SoundClip>& clip) {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    source->clip = clip;
    source->Play();
}

// A panel or the audio source missing from the content leaves that step out
// rather than taking the game down.
void UIController::ShowCanvas(engine::UIPanel* panel) {
    if (!panel) return;
    panel->Show();
    if (panel == failCanvas.Get()) PlayClip(_failClip);
}

void UIController::HideCanvas(engine::UIPanel* panel) {
    if (panel) panel->Hide();
    // This part runs even for a null panel, so HideAllCanvas stops the sound and the particles
    // whichever panels the content has.
    if (engine::AudioSource* source = _audioSource.Get(); source && source->IsPlaying())
        source->Stop();
    if (engine::ParticleSystem* particle = UIParticle.Get(); particle && particle->IsPlaying())
        particle->Stop();
}

void UIController::HideAllCanvas() {
    HideCanvas(mainCanvas.Get());
    HideCanvas(gameCanvas.Get());
    HideCanvas(completeCanvas.Get());
    HideCanvas(failCanvas.Get());
}

void UIController::ShowOnly(engine::UIPanel* panel) {
    // Hiding has to come first: HideCanvas stops the audio source, so in the other order the
    // failure jingle started by ShowCanvas would be cut at once.
    HideAllCanvas();
    ShowCanvas(panel);
}

void UIController::ShowMainCanvas() {
    HideAllCanvas();
    // A press on the main screen starts the level on screen: while another
    // level is on its way to replace it (the saved one at launch, the next
    // or the same one on a return to idle), the main screen waits for it.
    if (SceneLoader::LevelLoadPending()) {
        StartRoutine(ShowMainCanvasOnceLoaded());
        return;
    }
    ShowCanvas(mainCanvas.Get());
}

engine::Routine UIController::ShowMainCanvasOnceLoaded() {
    // A load that succeeds takes this controller with it; one that fails
    // leaves this level on screen, and the main screen comes back.
    while (SceneLoader::LevelLoadPending()) co_await engine::NextFrame{};
    // The state can have left idle during the wait, and the main panel must not come up over a
    // level that has started.
    if (GameManager::levelState == LevelState::LevelIdle) ShowCanvas(mainCanvas.Get());
}

void UIController::MainAction() {
    ShowMainCanvas();
    GameManager::SetLevelState(LevelState::LevelIdle);
}

void UIController::ReplayAction() {
    MainAction();
}

void UIController::ShowGameCanvas() {
    ShowOnly(gameCanvas.Get());
    GameManager::SetLevelState(LevelState::LevelStarted);
}

void UIController::ShowResources() {
    // Idle is set before the panel comes up, because LevelStateChanged answers idle with the main
    // panel; ShowOnly then hides that one again.
    GameManager::SetLevelState(LevelState::LevelIdle);
    ShowOnly(resourcesCanvas.Get());
}

void UIController::ShowResourcesOverRace() {
    engine::Engine& engine = engine::Engine::Current();
    if (!GameManager::IsLevelStarted()) {
        ShowResources();
        return;
    }
    // The level state stays LevelStarted, so closeResourcesAction can let the race go on.
    // ShowCanvas instead of ShowOnly keeps the game panel beneath.
    engine.SetPaused(true);
    ShowCanvas(resourcesCanvas.Get());
}

void UIController::closeResourcesAction() {
    if (engine::UIPanel* panel = resourcesCanvas.Get()) panel->Hide();
    engine::Engine& engine = engine::Engine::Current();
    const engine::UIPanel* pause = pauseCanvas.Get();
    // Paused without the pause panel means that ShowResourcesOverRace froze the race, so it is
    // released here. With the pause panel up, the pause belongs to pauseAction and lasts until
    // resumeAction or leaveRaceAction.
    if (engine.IsPaused() && !(pause && pause->IsShown())) {
        engine.SetPaused(false);
        return;
    }
    // Opened from idle: the main screen comes back.
    if (!GameManager::IsLevelStarted()) ShowMainCanvas();
}

void UIController::ShowLevelCompleted() {
    if (!GameManager::IsLevelCompleted()) return;
    HideAllCanvas();
    // This delay adds to the one in LevelStateChanged: the completion panel comes 3.0 + 0.5 = 3.5
    // after the win, the failure panel 0.2 + 0.2 = 0.4 after the loss.
    GameManager::Invoke(
        this,
        [this] {
            // A return to idle or a new start during the delay drops both the panel and its event.
            if (!GameManager::IsLevelCompleted()) return;
            ShowCanvas(completeCanvas.Get());
            onEndPanelShown.Raise();
        },
        0.5f);
}

void UIController::ShowLevelFailed() {
    if (!GameManager::IsLevelFailed()) return;
    HideAllCanvas();
    GameManager::Invoke(
        this,
        [this] {
            if (!GameManager::IsLevelFailed()) return;
            ShowCanvas(failCanvas.Get());
            onEndPanelShown.Raise();
        },
        0.2f);
}

// The short way on from a won level: jingle and particles instead of the completion panel, then
// continueAction after 0.5, which ends the jingle and goes through nextLevel to LevelStarted.
void UIController::LevelCompletedQuick() {
    if (!GameManager::IsLevelCompleted()) return;
    PlayClip(_completeClip);
    if (engine::ParticleSystem* particle = UIParticle.Get()) particle->Play();
    GameManager::Invoke(
        this, [this] { continueAction(); }, 0.5f);
}

void UIController::continueAction() {
    engine::Log::Write("continueAction");
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
    nextLevel();
}

void UIController::nextLevel() {
    // Listeners hear of the continue before ShowGameCanvas sets LevelStarted.
    onContinueAction.Raise();
    ShowGameCanvas();
}

void UIController::ShowOffer() {
    ShowOnly(offerCanvas.Get());
}

void UIController::DismissOffer() {
    HideAllCanvas();
    nextLevel();
}

// Pause and resume leave the level state alone: a paused race is still
// LevelStarted, nothing is saved or reported, and it goes on where it stood.
void UIController::pauseAction() {
    engine::Engine& engine = engine::Engine::Current();
    // A second press while paused ends here, so onLevelPause is raised once for each pause.
    if (engine.IsPaused() || !GameManager::IsLevelStarted()) return;
    engine.SetPaused(true);
    onLevelPause.Raise();
    ShowCanvas(pauseCanvas.Get());
    // Set again at each pause, because offersReplay is static and can change while this controller
    // lives.
    if (engine::SceneObject* button = saveReplayButton.Get()) button->SetActive(offersReplay);
}

void UIController::resumeAction() {
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.IsPaused()) return;
    if (engine::UIPanel* panel = pauseCanvas.Get()) panel->Hide();
    engine.SetPaused(false);
    onLevelResume.Raise();
}

void UIController::saveReplayAction() {
    onSaveReplay.Raise();
}

void UIController::leaveRaceAction() {
    if (engine::UIPanel* panel = pauseCanvas.Get()) panel->Hide();
    // The pause has to be lifted, or the engine would stay frozen behind the main screen that
    // LevelStateChanged brings up on idle. onLevelResume is not raised, since the race is dropped
    // and not continued.
    engine::Engine::Current().SetPaused(false);
    GameManager::SetLevelState(LevelState::LevelIdle);
}

void UIController::quitAction() {
    onMainAction.Raise();
    ShowMainCanvas();
}

void UIController::LevelLoaded(int) {
    // The index counts from 0 and the name from 1, with a space in front: index 0 gives " 1".
    GameManager::currentLevelName = " " + std::to_string(GameManager::gameLevelIndex + 1);
}

void UIController::ShowInterstitial() {}

UIController* UIController::OfScreen(const engine::Component& screen) {
    // A screen whose object has no parent gives null, so callers have to check the result.
    engine::SceneObject* parent = screen.Owner()->Parent();
    return parent ? parent->GetComponent<UIController>() : nullptr;
}

void UIController::LevelStateChanged(LevelState currentState) {
    switch (currentState) {
        case LevelState::LevelIdle:
            ShowMainCanvas();
            break;
        // Nothing to show here: ShowGameCanvas puts the game panel up before it sets this state.
        case LevelState::LevelStarted:
            break;
        case LevelState::LevelCompleted:
            GameManager::Invoke(
                this, [this] { ShowLevelCompleted(); }, 3.0f);
            break;
        case LevelState::LevelFailed:
            GameManager::Invoke(
                this, [this] { ShowLevelFailed(); }, 0.2f);
            break;
    }
}

}  // namespace game
