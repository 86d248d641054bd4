/*
 * Drives the game's panels by taps, keys and focus losses, and checks that a pause stops the
 * engine's clock while the level state stays as it was, whereas quitting from the pause panel sets
 * the state to idle. One fixture starts the race and holds the shared helpers; a parameterized
 * test runs the same body for the buttons and for the Escape key, and a derived fixture turns on
 * pausing at a focus loss.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/game/ui/UISceneFixture.h"

namespace game {
namespace {

using Panels = std::vector<std::string>;

// The helpers are public because the Way lambdas stand outside the class and drive the test
// through a plain PauseTest reference.
class PauseTest : public testing::UISceneFixture {
public:
    // The default argument lets gtest build the fixture without arguments.
    explicit PauseTest(bool pauseOnFocusLoss = false) : UISceneFixture(pauseOnFocusLoss) {}
    using UISceneFixture::Tap;

    void StartRace() {
        Launch(1);
        Tap("Main/Play");
        ASSERT_TRUE(Shown("Game"));
        ASSERT_TRUE(GameManager::IsLevelStarted());
    }
    bool Paused() { return context.Engine().IsPaused(); }
    void Escape() {
        engine::Input::Current().InjectKeyDown(engine::Key::Escape);
        Frame();
    }
};

struct Way {
    const char* name;
    std::function<void(PauseTest&)> pause, resume;
};

// PauseTest already brings in gtest's Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second one.
class PauseAndResume : public PauseTest, public ::testing::WithParamInterface<Way> {};

// Mid-race the pause freezes the race under the pause panel and the resume
// lets it go on from the same frame; neither touches the level state, so
// nothing is saved, reported or reloaded.
TEST_P(PauseAndResume, FreezeTheRaceWithoutTouchingTheLevelState) {
    StartRace();
    // Made after the start, so the change to LevelStarted is not in its list and an empty list at
    // the end means that neither pause nor resume changed the state.
    testing::StateRecorder recorder;
    const int startedReports = StartedReports();
    GetParam().pause(*this);
    ASSERT_TRUE(Paused());
    EXPECT_EQ(ShownPanels(), (Panels{"Game", "PauseMenu"}));
    const double frozenAt = context.Engine().Time().time;
    Run(0.5);  // several paused frames
    EXPECT_EQ(context.Engine().Time().time, frozenAt);
    GetParam().resume(*this);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(ShownPanels(), Panels{"Game"});
    // Escape has already run a whole frame by now, yet the clock must not have moved; the next
    // Frame is the first to advance it.
    EXPECT_EQ(context.Engine().Time().time, frozenAt) << "the resuming frame is still frozen";
    Frame();
    EXPECT_GT(context.Engine().Time().time, frozenAt);
    EXPECT_TRUE(recorder.states.empty());
    EXPECT_EQ(StartedReports(), startedReports);
    EXPECT_EQ(LoadedLevel(), "L1");
}

INSTANTIATE_TEST_SUITE_P(Pause, PauseAndResume,
                         ::testing::Values(Way{"Buttons", [](PauseTest& t) { t.Tap("Game/Pause"); },
                                               [](PauseTest& t) {
                                                   t.Tap("PauseMenu/Resume", false);
                                               }},
                                           Way{"Escape", [](PauseTest& t) { t.Escape(); },
                                               [](PauseTest& t) { t.Escape(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseTest, MainMenuFromThePauseEndsTheRunAsThePauseButtonOnceDid) {
    StartRace();
    Tap("Game/Pause");
    // Recording starts with the race already paused, so the single LevelIdle expected below can
    // only come from the quit.
    testing::StateRecorder recorder;
    Tap("PauseMenu/Quit");
    EXPECT_FALSE(Paused());
    EXPECT_EQ(recorder.states, std::vector{LevelState::LevelIdle});
    Run(0.2);
    EXPECT_EQ(LoadedLevel(), "L1");
    EXPECT_EQ(ShownPanels(), Panels{"Main"});
}

// Only a started race is paused by a focus loss; on the main screen or an
// end screen it changes nothing.
class PlayedByAPerson : public PauseTest {
protected:
    PlayedByAPerson() : PauseTest(true) {}
};

TEST_F(PlayedByAPerson, AFocusLossPausesOnlyARaceUnderWay) {
    const auto loseFocus = [this] {
        engine::Input::Current().InjectFocusLost();
        Frame();
        Frame();
    };
    Launch(1);
    loseFocus();
    EXPECT_FALSE(Paused()) << "on the main screen";
    Tap("Main/Play");
    loseFocus();
    EXPECT_TRUE(Paused()) << "mid-race";
    EXPECT_EQ(ShownPanels(), (Panels{"Game", "PauseMenu"}));
    // Unlike Escape, which pauses and resumes with the same key, a focus loss must not toggle.
    loseFocus();
    EXPECT_TRUE(Paused()) << "a second loss leaves the pause as it is";
    // Resumed first, so that a pause found after the failure could only come from the last focus
    // loss.
    Tap("PauseMenu/Resume");
    GameManager::SetLevelState(LevelState::LevelFailed);
    loseFocus();
    EXPECT_FALSE(Paused()) << "after the race";
    EXPECT_EQ(GameManager::levelState, LevelState::LevelFailed);
}

}  // namespace
}  // namespace game
