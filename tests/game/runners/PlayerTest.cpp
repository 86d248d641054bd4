/*
 * Tests the user's runner alone on two roads: moving and easing sideways, changing roads, waiting
 * at stop zones, failing, counting boxes and leaving its events. The tests raise the static track
 * events by hand with a box as the argument, and the side of that box decides whether the runner
 * reacts. The rival stands by mostly to show that reports about its box leave the user untouched.
 */
#include <gtest/gtest.h>

#include "game/finish/FinishZone.h"
#include "game/runners/SameSpeedZone.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"
#include "tests/game/runners/RunnerFixture.h"

namespace game::testing {
namespace {

class PlayerTest : public RunnerFixture {
protected:
    void SetUp() override {
        userStart = {0, 0, 0};  // halfway between the roads
        RunnerFixture::SetUp();
        // Starting the level gives the rival its speed back, so tests that want it still set 0
        // again after Start().
        rival->currentSpeed = 0;
    }
};

TEST_F(PlayerTest, StandsUntilTheLevelStartsThenRunsAndEasesOntoRoadZero) {
    EXPECT_EQ(user->roadX, -1.0f);
    EXPECT_EQ(user->currentSpeed, 1.0f);
    Frames(3);
    // Its speed is already 1, yet the idle level keeps it in place.
    EXPECT_EQ(user->Owner()->Position(), engine::Vector3::Zero());

    Start();
    rival->currentSpeed = 0;
    Frames(1);
    // A sixtieth forward, a hundred-and-eightieth of the way over.
    EXPECT_NEAR(user->Owner()->Position().z, 1.0f / 60.0f, 1e-6f);
    // Road 0 is 1 unit away, so the sideways step is a third of the forward step of 1/60.
    EXPECT_NEAR(user->Owner()->Position().x, -1.0f / 180.0f, 1e-6f);
    EXPECT_EQ(user->Owner()->Position().y, 0.0f);
}

TEST_F(PlayerTest, EndedAndIdleLevelsStopTheRunnerAndIdleGoesBackToTheStart) {
    Start();
    Frames(30);
    GameManager::SetLevelState(LevelState::LevelFailed);
    EXPECT_EQ(user->currentSpeed, 0.0f);
    GameManager::SetLevelState(LevelState::LevelIdle);
    EXPECT_EQ(user->zMove, user->defaultZMove);
    GameManager::SetLevelState(LevelState::LevelStarted);
    EXPECT_EQ(user->currentSpeed, user->speed);
}

// The event is raised `reports` times with the same box, which shows whether the road toggles.
struct SwapCase {
    const char* name;
    PlayerSide side;
    bool switched;
    int reports;
    float expectedRoadX;
};

class PlayerSwapRoad : public PlayerTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(PlayerSwapRoad, MovesOnlyForItsOwnSwitchedBox) {
    const SwapCase& c = GetParam();
    // A new box rather than the runner's own: the side alone has to be enough for a match.
    Box* box = MakeBox("Crossing", c.side);
    for (int i = 0; i < c.reports; ++i) CrossZone::onCrossZone.Raise(c.switched, box->Owner());
    EXPECT_EQ(user->roadX, c.expectedRoadX);
    // The user changes roads without stopping, unlike the rival.
    EXPECT_EQ(user->currentSpeed, user->speed);
}

INSTANTIATE_TEST_SUITE_P(
    Crossings, PlayerSwapRoad,
    ::testing::Values(SwapCase{"OwnSwitched", PlayerSide::Player, true, 1, 1.0f},
                      SwapCase{"TwiceIsBack", PlayerSide::Player, true, 2, -1.0f},
                      SwapCase{"NotSwitched", PlayerSide::Player, false, 1, -1.0f},
                      SwapCase{"RivalsBox", PlayerSide::SecondPlayer, true, 1, -1.0f},
                      SwapCase{"NeitherSide", PlayerSide::Emeny, true, 1, -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The runner is made after road 1 has moved, so its first frame finds both roads at -1. Toggling
// between two equal values then changes nothing.
TEST_F(PlayerTest, BothRoadsAtOneXStayPut) {
    road1->SetPosition({-1, 0, 0});
    Player* late = Make("Late")->AddComponent<Player>();
    late->roads = {road0, road1};
    late->boxRef = userBox;
    Frames(1);
    CrossZone::onCrossZone.Raise(true, userBox->Owner());
    EXPECT_EQ(late->roadX, -1.0f);
}

TEST_F(PlayerTest, StopZoneHoldsItsOwnBoxesRunnerForTheDelay) {
    Start();
    rival->currentSpeed = 0;
    // The rival's box comes first, to show that it neither counts for the user nor stops it.
    StopZone::onStopZoneEnter.Raise(2.0f, rivalBox->Owner());
    EXPECT_EQ(user->filledBoxes, 0);
    EXPECT_EQ(user->currentSpeed, 1.0f);

    StopZone::onStopZoneEnter.Raise(2.0f, userBox->Owner());
    EXPECT_EQ(user->filledBoxes, 1);
    EXPECT_EQ(user->currentSpeed, 0.0f);
    const float z = user->Owner()->Position().z;
    // The two steps lie on either side of the delay: 1.9 seconds is short of 2, and 1.9 + 0.2 =
    // 2.1 is past it.
    Engine().Simulate(1.9);
    EXPECT_EQ(user->Owner()->Position().z, z);
    Engine().Simulate(0.2);
    EXPECT_EQ(user->currentSpeed, 1.0f);
}

// The finish must not cancel the wait or cut it short: the speed is still 0 right after the event
// and returns once the 0.5 seconds are over.
TEST_F(PlayerTest, AfterTheFinishStartsAPendingStopStillEndsInForwardSpeed) {
    Start();
    StopZone::onStopZoneEnter.Raise(0.5f, userBox->Owner());
    FinishZone::onFinishStart.Raise();
    EXPECT_EQ(user->currentSpeed, 0.0f);
    Engine().Simulate(0.6);
    EXPECT_EQ(user->currentSpeed, 1.0f);
}

TEST_F(PlayerTest, HolesAndWallsFailTheLevelForTheUsersBoxOnly) {
    Start();
    int changes = 0;
    struct Counter {
        int* count;
        void On(LevelState) { ++*count; }
    } counter{&changes};
    GameManager::onLevelStateChanged.Subscribe<&Counter::On>(&counter);

    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type.
    for (auto* raise : {+[](engine::SceneObject* o) { HoleZone::onFallDown.Raise(o); },
                        +[](engine::SceneObject* o) { WallZone::onWallEnter.Raise(o); },
                        +[](engine::SceneObject* o) { SwichableWall::onFail.Raise(o); }}) {
        // The pass before left the level failed, so it is started again.
        GameManager::SetLevelState(LevelState::LevelStarted);
        // Starting the level is a change too, so the count is cleared after it.
        changes = 0;
        raise(rivalBox->Owner());
        // A report without an object must be ignored.
        raise(nullptr);
        EXPECT_TRUE(GameManager::IsLevelStarted());
        raise(userBox->Owner());
        raise(userBox->Owner());  // already failed: nothing more
        EXPECT_TRUE(GameManager::IsLevelFailed());
        EXPECT_EQ(changes, 1);
    }
    // The counter is a local, so it has to leave the static event before it goes out of scope.
    GameManager::onLevelStateChanged.Unsubscribe<&Counter::On>(&counter);
}

TEST_F(PlayerTest, OnHoleZoneFailsOnce) {
    Start();
    user->onHoleZone();
    EXPECT_TRUE(GameManager::IsLevelFailed());
    // Taken after the first failure, so the second call must not add even one event.
    const size_t reports = context->analytics.events.size();
    user->onHoleZone();
    EXPECT_EQ(context->analytics.events.size(), reports);
}

TEST_F(PlayerTest, CountsOnlyItsOwnSidesCollectedBoxes) {
    // Of four reports two are the user's and one the rival's; the Emeny box counts for neither.
    for (PlayerSide side :
         {PlayerSide::Player, PlayerSide::SecondPlayer, PlayerSide::Emeny, PlayerSide::Player})
        Box::onBoxCollect.Raise(side);
    EXPECT_EQ(user->collectedBoxes, 2);
    EXPECT_EQ(rival->collectedBoxes, 1);
}

TEST_F(PlayerTest, DestroyedRunnerLeavesEveryEvent) {
    const size_t before = CrossZone::onCrossZone.SubscriberCount();
    engine::Destroy(user->Owner());
    // The destruction is given a frame to take effect before the counts are read.
    Frames(1);
    EXPECT_EQ(CrossZone::onCrossZone.SubscriberCount(), before - 1);
    // The one subscriber left is the rival.
    EXPECT_EQ(Box::onBoxCollect.SubscriberCount(), 1u);
    EXPECT_EQ(SameSpeedZone::onSlowDown.SubscriberCount(), 1u);
    EXPECT_EQ(HoleZone::onFallDown.SubscriberCount() + WallZone::onWallEnter.SubscriberCount() +
                  SwichableWall::onFail.SubscriberCount(),
              3u);
}

}  // namespace
}  // namespace game::testing
