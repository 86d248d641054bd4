/*
 * Plays the loop of levels on a small set of scenes, through the engine and not by calling the
 * loader. Launch opens L0, and in the frames that follow the loader reads the progress, moves to
 * the saved level if it is another one and adds the UI scene. After that SetState drives the flow:
 * starting saves, completing advances and saves the index, and idle loads the level at that index.
 * The results are read from the loaded scenes, the log, the store and the analytics events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

class SceneFlowTest : public ::testing::Test {
protected:
    // The engine opens L0, as the application opens its first scene.
    void Launch() {
        ASSERT_TRUE(context->Engine().Scenes().LoadScene("L0"));
        context->Engine().Simulate(0.1);
    }
    void SetState(LevelState state) {
        GameManager::SetLevelState(state);
        context->Engine().Simulate(0.1);  // long enough for a load to finish
    }
    // The names keep the engine's order. After a normal launch the level comes before the UI
    // scene, which is why several tests look at front() for the level.
    std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        for (const auto& scene : context->Engine().Scenes().LoadedScenes())
            names.push_back(scene->Name());
        return names;
    }
    // Compares whole lines, so "currentLevelIndex: 3" would not count a line that begins with
    // "GameManager.".
    int CountLines(std::string_view line) {
        return int(
            std::count(context->log.lines.begin(), context->log.lines.end(), std::string(line)));
    }

    // Held by pointer so that a test can tear the whole context down and build a second one, as a
    // new launch of the application would.
    std::unique_ptr<testing::GameTestContext> context =
        std::make_unique<testing::GameTestContext>(PD_FIXTURES_DIR "/flow");
};

TEST_F(SceneFlowTest, LaunchLoadsTheProgressAndBringsInTheUIOnce) {
    Launch();
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"L0", "UIScene"}));
    EXPECT_EQ(CountLines("sceneNames 5"), 1);
    EXPECT_EQ(CountLines("Load UI"), 1);
    EXPECT_TRUE(GameManager::gameResouces);
}

TEST_F(SceneFlowTest, CompletingAdvancesTheIndexAndTheNextIdleLoadsThatLevel) {
    context->Store().SetInt("currentLevelIndex", 2);
    Launch();
    SetState(LevelState::LevelStarted);
    // With 2 stored, the start was reported as level "3". Completion raises the index to 3 and
    // stores it before the report is built, so the second event says "4".
    SetState(LevelState::LevelCompleted);
    EXPECT_EQ(CountLines("GameManager.currentLevelIndex: 3"), 1);
    EXPECT_EQ(CountLines("currentIndex: 3"), 1);
    ASSERT_EQ(context->analytics.events.size(), 2u);
    EXPECT_EQ(context->analytics.events[0].level, "3");
    EXPECT_EQ(context->analytics.events[1].level, "4");  // the advanced index
    EXPECT_EQ(context->Store().GetInt("currentLevelIndex"), 3);

    // This launch has already logged "Load UI", so the load caused by idle is measured as a
    // difference.
    const int uiLoads = CountLines("Load UI");
    SetState(LevelState::LevelIdle);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"L3", "UIScene"}));
    EXPECT_EQ(CountLines("Load UI"), uiLoads + 1);  // once per level load
}

TEST_F(SceneFlowTest, ALaunchGoesOnAtTheSavedLevel) {
    context->Store().SetInt("currentLevelIndex", 2);
    Launch();
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"L2", "UIScene"}));
    EXPECT_EQ(CountLines("saved progress is at L2: loading it in place of L0"), 1);
    EXPECT_EQ(CountLines("Load UI"), 2);  // beside the opened scene, then beside the saved level
    EXPECT_EQ(GameManager::levelState, LevelState::LevelIdle);
}

TEST_F(SceneFlowTest, CompletingTheLastLevelWrapsToTheFirst) {
    // Index 4 is the last of the five levels. Completing it first gives 5, which is past the end
    // and becomes 0, and the report made afterwards names level "1".
    context->Store().SetInt("currentLevelIndex", 4);
    Launch();
    SetState(LevelState::LevelCompleted);
    EXPECT_EQ(CountLines("GameManager.currentLevelIndex: 5"), 1);
    EXPECT_EQ(CountLines("GameManager.currentLevelIndex IF: 0"), 1);
    EXPECT_EQ(context->analytics.events.back().level, "1");
    SetState(LevelState::LevelIdle);
    EXPECT_EQ(LoadedScenes().front(), "L0");
}

TEST_F(SceneFlowTest, AFailedLevelIsPlayedAgainAndStartingSavesToo) {
    context->Store().SetInt("currentLevelIndex", 1);
    Launch();
    // Written to the store after the load, so GameManager still holds 0. Finding 0 in the store
    // after the start proves that a save took place.
    context->Store().SetInt("gameScore", 77);  // overwritten by the next save
    SetState(LevelState::LevelStarted);
    EXPECT_EQ(context->Store().GetInt("gameScore"), 0);
    SetState(LevelState::LevelFailed);
    SetState(LevelState::LevelIdle);
    EXPECT_EQ(LoadedScenes().front(), "L1");
    // A failure does not advance the index, so idle loads L1 once more.
    EXPECT_EQ(GameManager::currentLevelIndex, 1);
}

TEST_F(SceneFlowTest, ASavedIndexBeyondAShortenedListPlaysTheFirstLevel) {
    // Valid indices run from 0 to 4. The loader logs that 9 is outside them and goes on at index
    // 0.
    context->Store().SetInt("currentLevelIndex", 9);
    Launch();
    EXPECT_TRUE(std::any_of(context->log.lines.begin(), context->log.lines.end(),
                            [](const std::string& line) {
                                return line.find("outside the 5 levels") != std::string::npos;
                            }));
    SetState(LevelState::LevelIdle);
    EXPECT_EQ(LoadedScenes().front(), "L0");
    EXPECT_EQ(GameManager::currentLevelIndex, 0);
}

TEST_F(SceneFlowTest, ALoadReplacesEverySceneWithItsPendingActions) {
    Launch();
    auto* loader = context->Engine().FindObjectsOfType<SceneLoader>().front();
    bool ran = false;
    // The action is due after 0.5 s, but the load triggered by idle comes first and removes the
    // loader it is tied to. The further second of simulation passes the due time, so an action
    // that survived would have run.
    GameManager::Invoke(
        loader, [&] { ran = true; }, 0.5f);
    SetState(LevelState::LevelIdle);
    context->Engine().Simulate(1.0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(context->Engine().FindObjectsOfType<SceneLoader>().size(), 1u);
    EXPECT_EQ(GameManager::onLevelStateChanged.SubscriberCount(), 1u);  // the new loader only
}

TEST_F(SceneFlowTest, AnAlreadyLoadedUISceneIsLeftAlone) {
    ASSERT_TRUE(context->Engine().Scenes().LoadScene("UIScene"));
    // Additive keeps the UI scene that is already loaded, so the loader in L2 finds it and logs no
    // load of its own.
    ASSERT_TRUE(context->Engine().Scenes().LoadScene("L2", engine::LoadSceneMode::Additive));
    context->Engine().Simulate(0.1);
    EXPECT_EQ(CountLines("Load UI"), 0);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"UIScene", "L2"}));
}

TEST_F(SceneFlowTest, TheLoopKeepsItsProgressAcrossLaunches) {
    Launch();
    SetState(LevelState::LevelStarted);
    SetState(LevelState::LevelCompleted);
    SetState(LevelState::LevelIdle);
    EXPECT_EQ(LoadedScenes().front(), "L1");
    context->Engine().Quit();  // the quit hook saves

    // The store is taken out before the context is destroyed, so the second launch starts from
    // what the first one saved.
    auto store = context->TakeStore();
    context.reset();
    context = std::make_unique<testing::GameTestContext>(PD_FIXTURES_DIR "/flow", std::move(store));
    Launch();
    EXPECT_EQ(GameManager::currentLevelIndex, 1);
    SetState(LevelState::LevelIdle);
    EXPECT_EQ(LoadedScenes().front(), "L1");
}

// A window closed during start-up: the level is built, but no frame has run
// its loader, so the progress was never read and nothing may be saved.
TEST_F(SceneFlowTest, AQuitBeforeTheFirstFrameKeepsTheStoredProgress) {
    context->Store().SetInt("currentLevelIndex", 2);
    ASSERT_TRUE(context->Engine().Scenes().LoadScene("L0"));
    context->Engine().Quit();
    EXPECT_EQ(context->Store().GetInt("currentLevelIndex"), 2);
    // A save writes this key even without a stock, as "null", so its absence shows that quitting
    // saved nothing at all.
    EXPECT_FALSE(context->Store().HasKey("gameResouces"));
}

}  // namespace
}  // namespace game
