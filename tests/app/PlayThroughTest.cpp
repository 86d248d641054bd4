#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/automation/LevelTries.h"
#include "app/automation/ObjectTrace.h"
#include "app/automation/PlayScript.h"
#include "app/automation/ScreenLocator.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/TraceWriter.h"
#include "app/levels/LevelList.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Random.h"
#include "engine/ui/RichTextLabel.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"
#include "game/runners/Player.h"
#include "tests/app/AutomationRun.h"
#include "tests/game/GameTestContext.h"
#include "tests/game/StateRecorder.h"

namespace app {
namespace {

using game::GameManager;
using game::LevelState;

const std::string kContent = PD_CONTENT_DIR;
constexpr float kFrame = 1.0f / 60.0f;

// The level list as the game itself reads it.
std::vector<std::string> Levels(engine::Engine& engine) {
    return ReadLevelList(engine.GetContent()).ValueOr({}).levels;
}

// A player's sitting: the game launched once, played through its whole level
// list and back to the first level, the way a player goes, in one process
// and without resetting anything in between.
class PlayThrough : public ::testing::Test {
protected:
    PlayThrough() {
        engine::LinkOpener::Current().SetHeadless(true);
        GameManager::ApplyContentSettings(Engine().GetContent().Settings());
    }

    engine::Engine& Engine() { return context->Engine(); }
    // One frame, written to the sitting's trace when there is one.
    void Frame() {
        Engine().Frame(kFrame);
        if (objects) objects->AfterFrame();
    }
    // The sitting's trace, with the objects' detail, at the seed and frame time of the
    // pinned runs.
    void StartTrace() {
        engine::Random::SetGlobalSeed(1);
        trace = std::make_unique<TraceWriter>();
        ASSERT_TRUE(trace->Open(run.TracePath()));
        trace->Attach(Engine());
        objects = std::make_unique<ObjectTrace>(Engine(), *trace);
    }
    void StopTrace() {
        objects.reset();
        trace.reset();
    }
    std::string LevelOnScreen() {
        const auto& scenes = Engine().Scenes().LoadedScenes();
        return scenes.empty() ? "" : scenes.front()->Name();
    }

    // Runs `steps` (a play script's step list, as JSON) to their end.
    void Play(const std::string& what, const std::string& steps) {
        engine::Result<PlayScript> parsed = ParsePlayScript(R"({"steps": )" + steps + "}", what);
        ASSERT_TRUE(parsed) << parsed.Error();
        Play(std::move(*parsed));
    }
    void Play(PlayScript script) {
        ScriptRunner runner(std::move(script), Engine(), LocateOnScreen);
        ScriptRunner::Status status = ScriptRunner::Status::Running;
        while ((status = runner.BeforeFrame()) == ScriptRunner::Status::Running) Frame();
        ASSERT_EQ(status, ScriptRunner::Status::Finished) << runner.Error();
    }
    // The level's own script, to its win; the player stays for what follows.
    void Win(const std::string& level) {
        engine::Result<PlayScript> parsed = ReadPlayScript(LevelScriptPath(kContent, level));
        ASSERT_TRUE(parsed) << parsed.Error();
        std::erase_if(parsed->steps,
                      [](const ScriptStep& step) { return step.kind == ScriptStep::Kind::Quit; });
        Play(std::move(*parsed));
        ASSERT_EQ(GameManager::levelState, LevelState::LevelCompleted) << level;
    }
    // Starts the level and lets the race go by without a tap: it is lost at
    // the finish. Then Replay.
    void LoseAndReplay(const std::string& level) {
        Play(level + ", lost", R"([
            {"do": "waitUntil", "object": "UI/Main/Play", "timeout": 5},
            {"do": "tap", "object": "UI/Main/Play"},
            {"do": "waitUntil", "levelState": "LevelStarted", "timeout": 2},
            {"do": "waitUntil", "levelState": "LevelFailed", "timeout": 120},
            {"do": "waitUntil", "object": "UI/Fail/Replay", "timeout": 2},
            {"do": "tap", "object": "UI/Fail/Replay"}])");
    }
    // Continue, `seconds` after the completion screen shows; what the screen said.
    std::string ContinueAfter(double seconds) {
        Play("completion screen",
             R"([{"do": "waitUntil", "object": "UI/Complete/Continue", "timeout": 5}])");
        const std::string label = CompletionLabel();
        Play("continue", R"([{"do": "wait", "seconds": )" + std::to_string(seconds) + R"(},
                             {"do": "tap", "object": "UI/Complete/Continue"}])");
        return label;
    }
    std::string CompletionLabel() {
        engine::SceneObject* label = Engine().FindObjectByPath("UI/Complete/LevelLabel");
        return label ? label->GetComponent<engine::RichTextLabel>()->text : "";
    }
    int Reports(bool completed) {
        return int(std::count_if(context->analytics.events.begin(), context->analytics.events.end(),
                                 [&](const engine::AnalyticsEvent& event) {
                                     return event.kind ==
                                                engine::AnalyticsEvent::Kind::GameFinished &&
                                            event.completed == completed;
                                 }));
    }
    // Waits until the level on screen is `level` with its main screen up.
    void ExpectMainScreenOf(const std::string& level) {
        for (int frame = 0; frame < 60 && !MainScreenShown(); ++frame) Frame();
        EXPECT_TRUE(MainScreenShown());
        EXPECT_EQ(LevelOnScreen(), level);
        EXPECT_EQ(GameManager::levelState, LevelState::LevelIdle);
    }
    bool MainScreenShown() {
        engine::SceneObject* main = Engine().FindObjectByPath("UI/Main");
        return main && main->ActiveInHierarchy();
    }

    std::unique_ptr<game::testing::GameTestContext> context =
        std::make_unique<game::testing::GameTestContext>(kContent);
    test::AutomationRun run;  // the sitting's trace, then each level alone
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<ObjectTrace> objects;
};

// Each level's won tries in the sitting against the level played alone by its script, as a
// fresh process plays it, line for line from LevelStarted.
void ExpectEachWinAsAlone(const std::vector<LevelTry>& sitting,
                          const std::vector<std::string>& levels) {
    for (const std::string& level : levels) {
        SCOPED_TRACE(level + " played alone");
        test::AutomationRun alone;
        ASSERT_EQ(
            alone.Run(kContent, {"--level", level, "--script", LevelScriptPath(kContent, level),
                                 "--trace", alone.TracePath(), "--trace-detail", "objects",
                                 "--seed", "1", "--frame-time", "0.0166666675"}),
            0);
        const std::vector<LevelTry> tries = LevelTries(alone.TraceLines());
        ASSERT_EQ(tries.size(), 1u);
        int compared = 0;
        for (const LevelTry& inSitting : sitting) {
            if (inSitting.level != level || inSitting.lines.empty() ||
                inSitting.lines.back().find("LevelCompleted") == std::string::npos)
                continue;
            ++compared;
            EXPECT_EQ(FirstDifference(inSitting, tries.front()), "")
                << "win " << compared << " of " << level << " in the sitting";
        }
        EXPECT_GE(compared, 2);
    }
}

TEST_F(PlayThrough, EveryLevelInTurnThroughTheEndScreensAndBackToTheFirst) {
    StartTrace();
    ASSERT_TRUE(Engine().Scenes().LoadScene(Engine().GetContent().FirstScene()));
    const std::vector<std::string> levels = Levels(Engine());
    ASSERT_FALSE(levels.empty());
    game::testing::StateRecorder states;
    // The moments after the completion screen shows at which the player taps
    // Continue, one after the other: at once, while the opened boxes' toys
    // still fly into the collectors, and later.
    const double continueMoments[] = {0.0, 0.2, 0.45, 0.85, 0.3, 1.5, 0.9, 1.75};
    size_t continues = 0;

    ExpectMainScreenOf(levels.front());
    // Twice through the list, back to the first level after the last.
    for (int lap = 0; lap < 2; ++lap) {
        for (size_t i = 0; i < levels.size(); ++i) {
            SCOPED_TRACE(levels[i] + " in lap " + std::to_string(lap + 1));
            // A failed try first, every other level: the replay must play as a first try.
            if ((i + size_t(lap)) % 2 == 0) {
                const int losses = Reports(false);
                LoseAndReplay(levels[i]);
                EXPECT_EQ(Reports(false), losses + 1);
                ExpectMainScreenOf(levels[i]);
            }
            states.states.clear();
            const int wins = Reports(true);
            Win(levels[i]);
            const double moment = continueMoments[continues++ % std::size(continueMoments)];
            EXPECT_EQ(ContinueAfter(moment), "Level " + std::to_string(i + 1));
            ExpectMainScreenOf(levels[(i + 1) % levels.size()]);
            // One completion, whatever reaches the collectors after the Continue.
            EXPECT_EQ(
                std::count(states.states.begin(), states.states.end(), LevelState::LevelCompleted),
                1)
                << "Continue " << moment << " s after the completion screen showed";
            EXPECT_EQ(Reports(true), wins + 1);
            EXPECT_EQ(GameManager::currentLevelIndex, int((i + 1) % levels.size()));
        }
    }

    Win(levels.front());
    EXPECT_EQ(context->Store().GetInt("currentLevelIndex"), 1 % int(levels.size()));
    StopTrace();

    // The player puts the phone away and comes back later: a new process
    // goes on at the saved level.
    Engine().Quit();
    std::unique_ptr<engine::SettingsStore> store = context->TakeStore();
    context.reset();
    context = std::make_unique<game::testing::GameTestContext>(kContent, std::move(store));
    ASSERT_TRUE(Engine().Scenes().LoadScene(Engine().GetContent().FirstScene()));
    ExpectMainScreenOf(levels[1 % levels.size()]);

    // Whatever ran before it in the sitting, a level plays as it does alone.
    context.reset();
    ExpectEachWinAsAlone(LevelTries(run.TraceLines()), levels);
}

// A crossing may leave the user on either road at the finish.
TEST_F(PlayThrough, EveryLevelsFinishSpansBothRoads) {
    const std::vector<std::string> levels = Levels(Engine());
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Engine().Scenes().LoadScene(level));
        Engine().Frame(kFrame);
        const auto zones = Engine().FindObjectsOfType<game::FinishZone>();
        const auto users = Engine().FindObjectsOfType<game::Player>();
        ASSERT_EQ(zones.size(), 1u);
        ASSERT_EQ(users.size(), 1u);
        const engine::SceneObject& finish = *zones[0]->Owner();
        const auto* volume = finish.GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(volume && volume->isTrigger);
        const float middle = finish.Position().x + volume->center.x * finish.LossyScale().x;
        const float half = volume->size.x * finish.LossyScale().x / 2;
        for (float roadX : {users[0]->_roadX0, users[0]->_roadX1}) {
            EXPECT_GE(roadX, middle - half) << "road at x " << roadX;
            EXPECT_LE(roadX, middle + half) << "road at x " << roadX;
        }
    }
}

}  // namespace
}  // namespace app
