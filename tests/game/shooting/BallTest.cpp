/*
 * Checks a ball's flight along its waypoints, from the shot to the removal of its behaviour.
 * Launch sets the level state, builds the ball and shoots it; the tests then run single frames and
 * compare positions. At speed 30 and 60 frames a second the ball covers 0.5 units per frame, which
 * the expected numbers rest on.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/shooting/Ball.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class BallTest : public RaceFixture {
protected:
    Ball* Launch(std::vector<Vector3> waypoints, LevelState state = LevelState::LevelStarted) {
        // Set before the shot, because the state at that moment decides whether the ball starts.
        GameManager::SetLevelState(state);
        Ball* ball = Make("Ball")->AddComponent<Ball>();
        // The fixture shares the list with the ball, so a test can move waypoints in mid-flight.
        path = std::make_shared<std::vector<Vector3>>(std::move(waypoints));
        ball->positions = path;
        ball->speed = 30;
        ball->Shoot({0, 0, 100});
        return ball;
    }
    std::shared_ptr<std::vector<Vector3>> path;
};

TEST_F(BallTest, ABallShotOutsideAStartedLevelNeverMoves) {
    for (LevelState state :
         {LevelState::LevelIdle, LevelState::LevelCompleted, LevelState::LevelFailed}) {
        Ball* ball = Launch({{0, 0, 5}}, state);
        // Starting the level after the shot does not wake the ball; ten frames would otherwise
        // carry it the whole 5 units.
        GameManager::SetLevelState(LevelState::LevelStarted);
        Frames(10);
        EXPECT_FALSE(ball->start);
        EXPECT_EQ(ball->Owner()->Position(), Vector3::Zero());
    }
}

TEST_F(BallTest, FliesToASingleWaypointLandsOnItAndStopsThere) {
    Ball* ball = Launch({{0, 0, 2}});
    const engine::Handle<Ball> handle(ball);
    Frames(1);
    EXPECT_TRUE(engine::VectorNear(ball->Owner()->Position(), {0, 0, 0.5f}));
    // Four frames of 0.5 make exactly 2. The next frame clears start, and the behaviour is gone
    // two frames later.
    Frames(3);
    EXPECT_EQ(ball->Owner()->Position(), (Vector3{0, 0, 2}));
    Frames(1);
    EXPECT_FALSE(ball->start);
    Frames(2);
    EXPECT_FALSE(handle);  // the behaviour goes, the object stays
    EXPECT_EQ(Engine().FindObjectByPath("Ball")->Position(), (Vector3{0, 0, 2}));
}

// The second waypoint lies at z = -1, behind the ball, so it is dropped after a short move towards
// x = 50. Twenty frames cover up to 10 units, enough for the last one about 3 away.
TEST_F(BallTest, AFirstWaypointAtTheBallIsPassedAtOnceAndOnesBehindAreSkipped) {
    Ball* ball = Launch({{0, 0, 0}, {50, 0, -1}, {0, 0, 3}});
    const engine::Handle<Ball> handle(ball);
    Frames(1);
    EXPECT_EQ(ball->current, 1);
    EXPECT_GT(ball->Owner()->Position().x, 0.0f);  // it moved on towards the next one
    Frames(1);
    EXPECT_EQ(ball->current, 2);  // behind along z: skipped, one per frame
    Frames(20);
    // At the last waypoint the behaviour destroys itself: only the handle may be asked now.
    EXPECT_FALSE(handle);
    EXPECT_LT(Engine().FindObjectByPath("Ball")->Position().x, 50.0f);
}

// The level state counts only at the shot. The waypoint is read again during flight, so moving it
// to x = 3 bends the path.
TEST_F(BallTest, KeepsFlyingAfterTheLevelEndsAndFollowsMovedWaypoints) {
    Ball* ball = Launch({{0, 0, 10}});
    Frames(1);
    GameManager::SetLevelState(LevelState::LevelCompleted);
    (*path)[0] = {3, 0, 10};
    Frames(1);
    EXPECT_GT(ball->Owner()->Position().x, 0.0f);
    EXPECT_TRUE(ball->start);
}

TEST_F(BallTest, AnEmptyPathStopsTheBall) {
    Ball* ball = Launch({});
    Frames(2);
    EXPECT_FALSE(ball->start);
}

}  // namespace
}  // namespace game::testing
