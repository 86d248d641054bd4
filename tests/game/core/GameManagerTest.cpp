/*
 * One call of GameManager::SetLevelState stores the state, raises onLevelStateChanged and then
 * builds an analytics event from the current level index; these tests pin that order and the
 * events' contents. GameTestContext is made anew for each test and collects the events, while the
 * level state and the subscribers sit in statics of GameManager. The last test covers the store
 * link separately.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include "engine/platform/LinkOpener.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

using engine::AnalyticsEvent;
using Kind = AnalyticsEvent::Kind;

// Passive while indexOnCompletion is negative. From 0 upwards it writes that index during the
// completion event, standing in for a subscriber that advances the level.
struct StateRecorder {
    std::vector<LevelState> seen;
    int indexOnCompletion = -1;
    void OnState(LevelState state) {
        seen.push_back(state);
        if (state == LevelState::LevelCompleted && indexOnCompletion >= 0)
            GameManager::currentLevelIndex = indexOnCompletion;
    }
};

class GameManagerTest : public ::testing::Test {
protected:
    testing::GameTestContext context{PD_FIXTURES_DIR "/flow"};
};

TEST_F(GameManagerTest, EveryCallStoresRaisesAndReportsByState) {
    StateRecorder recorder;
    GameManager::onLevelStateChanged.Subscribe<&StateRecorder::OnState>(&recorder);
    for (LevelState state :
         {LevelState::LevelIdle, LevelState::LevelIdle, LevelState::LevelStarted,
          LevelState::LevelCompleted, LevelState::LevelCompleted, LevelState::LevelFailed})
        GameManager::SetLevelState(state);
    // Six calls give six entries: setting the same state again is not filtered out.
    EXPECT_EQ(recorder.seen.size(), 6u);
    EXPECT_TRUE(GameManager::IsLevelFailed());
    ASSERT_EQ(context.analytics.events.size(), 4u);  // idle reports nothing
    EXPECT_EQ(context.analytics.events[0].kind, Kind::GameStarted);
    EXPECT_EQ(context.analytics.events[0].level, "1");
    // The repeated completion is reported twice too, each time with score 100, while the failure
    // after it carries 0.
    for (int i : {1, 2}) {
        EXPECT_EQ(context.analytics.events[i].kind, Kind::GameFinished);
        EXPECT_TRUE(context.analytics.events[i].completed);
        EXPECT_EQ(context.analytics.events[i].score, 100);
    }
    EXPECT_FALSE(context.analytics.events[3].completed);
    EXPECT_EQ(context.analytics.events[3].score, 0);
    // The event is static and keeps a pointer to this local recorder, so it must be removed before
    // the recorder goes out of scope.
    GameManager::onLevelStateChanged.Unsubscribe<&StateRecorder::OnState>(&recorder);
}

TEST_F(GameManagerTest, TheReportReadsTheIndexAfterTheSubscribersRan) {
    StateRecorder recorder;
    recorder.indexOnCompletion = 3;
    GameManager::onLevelStateChanged.Subscribe<&StateRecorder::OnState>(&recorder);
    GameManager::SetLevelState(LevelState::LevelCompleted);
    ASSERT_EQ(context.analytics.events.size(), 1u);
    // The reported level is the index plus one. The subscriber has set the index to 3 by then,
    // which gives "4"; a report built before the event was raised would miss that change.
    EXPECT_EQ(context.analytics.events[0].level, "4");
    GameManager::onLevelStateChanged.Unsubscribe<&StateRecorder::OnState>(&recorder);
}

TEST_F(GameManagerTest, WithoutSubscribersTheStateIsStillStoredAndReported) {
    GameManager::SetLevelState(LevelState::LevelStarted);
    EXPECT_TRUE(GameManager::IsLevelStarted());
    EXPECT_EQ(context.analytics.events.size(), 1u);
}

TEST_F(GameManagerTest, StoreReviewOpensTheStoreAppLinkOfTheApplication) {
    GameManager::applicationIdentifier = "com.example.game";
    engine::LinkOpener::Current().SetHeadless(true);
    // Cleared so that the count of one below covers this request alone.
    engine::LinkOpener::Current().openedLinks.clear();
    GameManager::RequestStoreReview();
    ASSERT_EQ(engine::LinkOpener::Current().openedLinks.size(), 1u);
    EXPECT_EQ(engine::LinkOpener::Current().openedLinks[0], "market://details?id=com.example.game");
}

}  // namespace
}  // namespace game
