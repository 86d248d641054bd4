#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIPanel.h"
#include "game/core/GameTypes.h"

namespace game {

// Decides which panel is on screen: the main panel while the level is idle,
// the completion or failure panel a moment after the level ends, and the
// panels the screens ask for. Its object is the parent of the screens'.
class UIController : public engine::Behaviour {
public:
    static inline engine::StaticEvent<> onMainAction;
    static inline engine::StaticEvent<> onStartAction;
    static inline engine::StaticEvent<> onReplayAction;
    static inline engine::StaticEvent<> onLevelPause;
    static inline engine::StaticEvent<> onLevelResume;
    static inline engine::StaticEvent<> onContinueAction;
    static inline engine::StaticEvent<> onReviewAction;
    static inline engine::StaticEvent<> onSaveReplay;
    // The completion or failure panel has come up over the finished race.
    static inline engine::StaticEvent<> onEndPanelShown;
    // The pause panel offers "Save replay" while the sitting is recorded where the player can
    // take it away (the browser's page).
    static inline bool offersReplay = false;

    // The first audio source on this object, taken at start; plays both jingles.
    engine::Handle<engine::AudioSource> _audioSource;
    engine::Handle<engine::ParticleSystem> UIParticle;
    engine::Handle<engine::UIPanel> mainCanvas;
    engine::Handle<engine::UIPanel> gameCanvas;
    engine::Handle<engine::UIPanel> pauseCanvas;
    engine::Handle<engine::UIPanel> failCanvas;
    engine::Handle<engine::UIPanel> completeCanvas;
    engine::Handle<engine::UIPanel> shopCanvas;
    engine::Handle<engine::UIPanel> offerCanvas;
    engine::Handle<engine::UIPanel> resourcesCanvas;
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<engine::SceneObject> centerLabel;
    engine::Handle<engine::SceneObject> centerSubLabel;
    engine::Handle<engine::SceneObject> saveReplayButton;
    engine::AssetRef<engine::SoundClip> _completeClip;
    engine::AssetRef<engine::SoundClip> _failClip;

    void Start() override;
    void OnDestroy() override;

    // Showing the failure panel also plays the failure jingle.
    void ShowCanvas(engine::UIPanel* panel);
    // Also cuts any jingle and the UI particles short.
    void HideCanvas(engine::UIPanel* panel);
    // Hides the main, game, completion and failure panels only.
    void HideAllCanvas();
    // Only once the level to play is the one on screen.
    void ShowMainCanvas();
    void MainAction();
    void ReplayAction();
    void ShowGameCanvas();
    void ShowResources();
    // An empty resource button mid-race: the resources panel over the frozen
    // race instead of ending it (otherwise ShowResources).
    void ShowResourcesOverRace();
    // The resources panel's way back: to the race where it stood, or the main screen.
    void closeResourcesAction();
    void ShowLevelCompleted();
    void ShowLevelFailed();
    void LevelCompletedQuick();
    void continueAction();
    void nextLevel();
    void ShowOffer();
    void DismissOffer();
    // Freezes a race under way and shows the pause panel over it; the game
    // panel stays beneath. Does nothing unless the level is LevelStarted.
    void pauseAction();
    // Takes the pause panel away and lets the race go on from the frozen frame.
    void resumeAction();
    // The pause panel's way out: back to idle and the main screen, a fresh level.
    void leaveRaceAction();
    // The pause panel's "Save replay": the sitting so far, handed to the player.
    void saveReplayAction();
    void quitAction();
    // Names the level after gameLevelIndex; the argument is not used.
    void LevelLoaded(int currentLevelIndex);
    void ShowInterstitial();

    void LevelStateChanged(LevelState currentState);

    // The controller of a screen: the one on the parent of the screen's object.
    static UIController* OfScreen(const engine::Component& screen);

private:
    engine::Routine ShowMainCanvasOnceLoaded();
    // HideAllCanvas, then ShowCanvas(panel).
    void ShowOnly(engine::UIPanel* panel);
    void PlayClip(const engine::AssetRef<engine::SoundClip>& clip);
};

}  // namespace game
