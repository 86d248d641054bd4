/*
 * Checks the controller that switches the UI panels and sets the level state with them. Tests
 * launch a scene or start a level through the fixture, call the controller or set a level state,
 * and compare the shown panels, the reported states, the jingles and the loaded level, either at
 * once or after a given time. The timed flows after a finished level and the loading of the next
 * one get the closest look, because a late step or an early press could change the screen at the
 * wrong moment.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/effects/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/RichTextLabel.h"
#include "game/finish/FinishPlace.h"
#include "tests/game/ui/UISceneFixture.h"

namespace game {
namespace {

using Panels = std::vector<std::string>;

class UIControllerTest : public testing::UISceneFixture {
protected:
    // A started level with the game panel up, as after a press on the main screen.
    void StartLevel() {
        Launch();
        Controller()->ShowGameCanvas();
        Run(0.1);
    }
};

TEST_F(UIControllerTest, TheUISceneStartsOnTheMainPanel) {
    Launch();
    EXPECT_EQ(ShownPanels(), Panels{"Main"});
    EXPECT_EQ(GameManager::levelState, LevelState::LevelIdle);
}

struct EndOfLevel {
    const char* name;
    LevelState state;
    // {seconds after the state change, the flow panel then shown ("" for none), the jingle playing}
    struct Sample {
        double at;
        const char* panel;
        const char* jingle;
    };
    // Times count from the state change and must rise, since the test runs only the difference
    // between one sample and the next.
    std::vector<Sample> samples;
};

class EndOfLevelTimeline : public UIControllerTest,
                           public ::testing::WithParamInterface<EndOfLevel> {};

// A finish slot's label stays through the finish and goes once the end panel is up: around
// the panel's card it read as part of it.
TEST_P(EndOfLevelTimeline, ShowsTheEndPanelAfterItsPause) {
    StartLevel();
    engine::SceneObject* slot = context.Engine().CreateObject("Slot");
    engine::SceneObject* label = context.Engine().CreateObject("Label", slot);
    label->AddComponent<engine::RichTextLabel>();
    slot->AddComponent<FinishPlace>()->textPro = engine::Handle<engine::SceneObject>(label);
    Run(0.1);
    GameManager::SetLevelState(GetParam().state);
    double now = 0;
    for (const auto& sample : GetParam().samples) {
        // Advances from the previous sample to this one: for a completed level by 2.95, 0.1, 0.4
        // and 0.1 s.
        Run(sample.at - now);
        now = sample.at;
        const Panels expected = *sample.panel ? Panels{sample.panel} : Panels{};
        EXPECT_EQ(ShownPanels(), expected) << "at " << sample.at << " s";
        // In the gap between the two panels nothing is shown, yet the label must still be active;
        // only the end panel takes it away.
        const bool endPanel = expected == Panels{"Complete"} || expected == Panels{"Fail"};
        EXPECT_EQ(label->ActiveSelf(), !endPanel) << "at " << sample.at << " s";
        if (*sample.jingle) {
            EXPECT_TRUE(JinglePlaying(sample.jingle)) << "at " << sample.at << " s";
        }
    }
}

// The samples lie 0.05 s on either side of each change. After completion the game panel goes at
// about 3.0 s and the end panel comes at about 3.5 s; after a failure these are 0.2 s and 0.4 s.
// An empty jingle means that none is checked at that time.
INSTANTIATE_TEST_SUITE_P(
    Flow, EndOfLevelTimeline,
    ::testing::Values(
        EndOfLevel{"Completed",
                   LevelState::LevelCompleted,
                   {{2.95, "Game", ""}, {3.05, "", ""}, {3.45, "", ""}, {3.55, "Complete", ""}}},
        EndOfLevel{"Failed",
                   LevelState::LevelFailed,
                   {{0.15, "Game", ""}, {0.25, "", ""}, {0.35, "", ""}, {0.45, "Fail", "Fail"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIControllerTest, APauseOneSecondAfterCompletionNeverShowsTheCompletionPanel) {
    StartLevel();
    GameManager::SetLevelState(LevelState::LevelCompleted);
    Run(1.0);
    Tap("Game/Pause");
    EXPECT_EQ(GameManager::levelState, LevelState::LevelIdle);
    // The pause falls within the wait before the completion panel. These 300 frames reach 6 s
    // after completion, well past the 3.5 s at which the panel would have come, and looking at
    // every frame also catches a brief flash.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Frame();
        ASSERT_FALSE(Shown("Complete")) << "frame " << frame;
    }
    EXPECT_EQ(ShownPanels(), Panels{"Main"});
    EXPECT_EQ(LoadedLevel(), "L1");  // the reload of the advanced level
}

TEST_F(UIControllerTest, AnEndStepForTheOtherOutcomeDoesNothing) {
    const struct {
        LevelState state;
        // A pointer to the step that belongs to the other outcome, to be called while the state
        // beside it is set.
        void (UIController::*step)();
    } cases[] = {{LevelState::LevelFailed, &UIController::ShowLevelCompleted},
                 {LevelState::LevelCompleted, &UIController::ShowLevelFailed}};
    for (const auto& wrongStep : cases) {
        StartLevel();
        GameManager::levelState = wrongStep.state;  // without the controller hearing of it
        (Controller()->*wrongStep.step)();
        Run(1.0);
        EXPECT_EQ(ShownPanels(), Panels{"Game"}) << engine::EnumName(wrongStep.state);
    }
}

struct Operation {
    const char* name;
    // Holds a pointer to a member function; calling it with the controller runs that method on it.
    std::function<void(UIController&)> run;
    Panels shown;                    // straight after the call, before any reload
    std::vector<LevelState> states;  // as onLevelStateChanged reported them
};

class ControllerOperations : public UIControllerTest,
                             public ::testing::WithParamInterface<Operation> {};

TEST_P(ControllerOperations, ShowTheirPanelAndSetTheirStates) {
    StartLevel();
    // Created after the level has started, so that start is not among the recorded states.
    testing::StateRecorder recorder;
    // No frame runs between this call and the checks, so a reload that the operation asks for has
    // not taken place yet and its main screen is not expected.
    GetParam().run(*Controller());
    EXPECT_EQ(ShownPanels(), GetParam().shown);
    EXPECT_EQ(recorder.states, GetParam().states);
}

using S = LevelState;
// ShowGameCanvas and DismissOffer report LevelStarted although the level is already in that state,
// so setting the same state again still counts as a report.
INSTANTIATE_TEST_SUITE_P(
    Flow, ControllerOperations,
    ::testing::Values(
        Operation{"ShowMainCanvas", &UIController::ShowMainCanvas, {"Main"}, {}},
        // The main screen comes back with the reloaded level, not before.
        Operation{"MainAction", &UIController::MainAction, {}, {S::LevelIdle}},
        Operation{"ReplayAction", &UIController::ReplayAction, {}, {S::LevelIdle}},
        Operation{"ShowGameCanvas", &UIController::ShowGameCanvas, {"Game"}, {S::LevelStarted}},
        Operation{"ShowResources", &UIController::ShowResources, {"Resources"}, {S::LevelIdle}},
        Operation{"ShowOffer", &UIController::ShowOffer, {"Offer"}, {}},
        Operation{"DismissOffer", &UIController::DismissOffer, {"Game"}, {S::LevelStarted}},
        // Pause and resume never touch the level state; the race stays beneath the pause.
        Operation{"pauseAction", &UIController::pauseAction, {"Game", "PauseMenu"}, {}},
        Operation{"resumeAction", &UIController::resumeAction, {"Game"}, {}},
        Operation{"leaveRaceAction", &UIController::leaveRaceAction, {}, {S::LevelIdle}},
        Operation{"quitAction", &UIController::quitAction, {"Main"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A press on the main screen starts the level on screen, so the main screen
// waits for the level that is on its way: the saved one at launch (the game
// opens on the first level), the next or the same one on a return to idle.
class MainScreenDuringALoad : public UIControllerTest, public ::testing::WithParamInterface<bool> {
protected:
    // True for a launch on a saved level, false for continuing after a completed one.
    bool AtLaunch() const { return GetParam(); }
    // A press in every other frame (a release in the others) while the level
    // on screen is not yet `level`.
    void PressUntilTheLevelIsOnScreen(const std::string& level) {
        engine::Input& input = engine::Input::Current();
        // Gives up after 30 frames, so a level that never arrives ends in a failed check below and
        // not in an endless loop.
        for (int frame = 0; frame < 30 && LoadedLevel() != level; ++frame) {
            // Releases go between the presses so that each press is a new one and not a pointer
            // held down, giving the screen repeated chances to start too early.
            if (frame % 2 == 0) {
                input.InjectPointerDown({540, 1200});
            } else {
                input.InjectPointerUp({540, 1200});
            }
            Frame();
            ASSERT_EQ(GameManager::levelState, LevelState::LevelIdle) << "frame " << frame;
            // Asked again after the frame, because that very frame may have finished the load, and
            // from then on the main screen may be up.
            if (LoadedLevel() != level) {
                ASSERT_FALSE(Shown("Main")) << "frame " << frame;
            }
        }
        // The loop may end on a press, so the pointer is let go before the caller taps Play.
        input.InjectPointerUp({540, 1200});
        Run(0.1);
        ASSERT_TRUE(Shown("Main"));
        EXPECT_EQ(LoadedLevel(), level);
        EXPECT_EQ(StartedReports(), 0);
    }
};

TEST_P(MainScreenDuringALoad, ShowsAndTakesPressesOnlyOnceTheLevelIsOnScreen) {
    if (AtLaunch()) {
        // The saved index has to be in the store before the first level loads, as the game reads
        // it to choose the level that replaces L0.
        context.Store().SetInt("currentLevelIndex", 2);
        ASSERT_TRUE(context.Engine().Scenes().LoadScene("L0"));
    } else {
        StartLevel();
        GameManager::SetLevelState(LevelState::LevelCompleted);
        Run(0.1);
        // Starting the level above was reported as well; without clearing, the helper's check for
        // zero started reports would fail.
        context.analytics.events.clear();
        Controller()->ReplayAction();  // Continue on the completion screen
    }
    PressUntilTheLevelIsOnScreen(AtLaunch() ? "L2" : "L1");
    Tap("Main/Play");
    EXPECT_EQ(GameManager::levelState, LevelState::LevelStarted);
    ASSERT_EQ(StartedReports(), 1);
    // The report counts levels from 1: saved index 2 is reported as "3", and continuing from index
    // 0 leads to index 1, reported as "2".
    EXPECT_EQ(context.analytics.events.back().level, AtLaunch() ? "3" : "2");
}

INSTANTIATE_TEST_SUITE_P(Flow, MainScreenDuringALoad, ::testing::Bool(), [](const auto& info) {
    return info.param ? "LaunchOnASavedLevel" : "Continue";
});

TEST_F(UIControllerTest, ShowResourcesEndsOnTheResourcesPanelWhileIdle) {
    StartLevel();
    Controller()->ShowResources();
    EXPECT_TRUE(Shown("Resources"));
    EXPECT_FALSE(Shown("Main"));
    EXPECT_EQ(GameManager::levelState, LevelState::LevelIdle);
}

TEST_F(UIControllerTest, HideAllCanvasLeavesThePanelsOutsideTheFlowAlone) {
    StartLevel();
    UIController& controller = *Controller();
    // The game panel is up as well, from the start of the level. It belongs to the flow, so it is
    // the one that must be missing from the list checked below.
    for (auto* panel : {&controller.pauseCanvas, &controller.shopCanvas, &controller.offerCanvas,
                        &controller.resourcesCanvas})
        controller.ShowCanvas(panel->Get());
    controller.HideAllCanvas();
    EXPECT_EQ(ShownPanels(), (Panels{"PauseMenu", "Shop", "Offer", "Resources"}));
}

TEST_F(UIControllerTest, EveryPanelChangeCutsTheJingleShort) {
    StartLevel();
    Controller()->ShowCanvas(Controller()->failCanvas.Get());
    ASSERT_TRUE(JinglePlaying("Fail"));
    // Nothing changes on screen here, which shows that the call itself stops the jingle, whether
    // or not a panel was visible.
    Controller()->HideCanvas(Controller()->shopCanvas.Get());  // already hidden
    EXPECT_FALSE(JinglePlaying("Fail"));
}

TEST_F(UIControllerTest, TheEventsOfTheOperationsAreRaisedInStep) {
    StartLevel();
    testing::EventCounter main, pause, resume, next;
    UIController::onMainAction.Subscribe<&testing::EventCounter::Raised>(&main);
    UIController::onLevelPause.Subscribe<&testing::EventCounter::Raised>(&pause);
    UIController::onLevelResume.Subscribe<&testing::EventCounter::Raised>(&resume);
    UIController::onContinueAction.Subscribe<&testing::EventCounter::Raised>(&next);
    Controller()->quitAction();
    Controller()->DismissOffer();
    Controller()->pauseAction();
    Controller()->resumeAction();
    // Checked once after all four calls, so an event raised by two of them would show up as 2.
    // EXPECT lets the test go on to the unsubscribing, which must happen before the local counters
    // are gone.
    EXPECT_EQ(std::vector({main.count, pause.count, resume.count, next.count}),
              std::vector({1, 1, 1, 1}));
    UIController::onMainAction.Unsubscribe<&testing::EventCounter::Raised>(&main);
    UIController::onLevelPause.Unsubscribe<&testing::EventCounter::Raised>(&pause);
    UIController::onLevelResume.Unsubscribe<&testing::EventCounter::Raised>(&resume);
    UIController::onContinueAction.Unsubscribe<&testing::EventCounter::Raised>(&next);
}

TEST_F(UIControllerTest, QuickCompletionPlaysItsJingleThenStartsTheNextLevel) {
    StartLevel();
    auto* particle = Controller()->UIParticle.Get();
    ASSERT_NE(particle, nullptr);

    Controller()->LevelCompletedQuick();  // the level is still running: nothing
    // Longer than the quick completion takes further down, so a sequence started by mistake would
    // have shown itself.
    Run(1.0);
    EXPECT_FALSE(particle->IsPlaying());
    EXPECT_EQ(CountLines("continueAction"), 0);

    GameManager::SetLevelState(LevelState::LevelCompleted);
    Controller()->LevelCompletedQuick();
    EXPECT_TRUE(JinglePlaying("Complete"));
    EXPECT_TRUE(particle->IsPlaying());
    // The quick path is through after about half a second, long before the ordinary completion
    // panel would come up at about 3.5 s, and the next level is already running.
    Run(0.55);
    EXPECT_EQ(CountLines("continueAction"), 1);
    EXPECT_EQ(GameManager::levelState, LevelState::LevelStarted);
    EXPECT_EQ(ShownPanels(), Panels{"Game"});
    EXPECT_FALSE(particle->IsPlaying());
    EXPECT_FALSE(JinglePlaying("Complete"));
}

TEST_F(UIControllerTest, LevelLoadedNamesTheLevelAfterTheGameLevelIndex) {
    Launch();
    GameManager::gameLevelIndex = 7;
    // The name comes from gameLevelIndex + 1 with a space in front, so 7 gives " 8". The argument
    // 2 differs on purpose: a name built from it would be " 3".
    Controller()->LevelLoaded(2);
    EXPECT_EQ(GameManager::currentLevelName, " 8");
}

}  // namespace
}  // namespace game
