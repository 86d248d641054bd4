#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

using Pause = EngineTestFixture;

// A paused engine runs no physics step, no Update of the race, no routine,
// and its game clock stands; the run's own clock goes on. Resumed, the race
// goes on from the frame it stood at.
TEST_F(Pause, FreezesGameTimePhysicsRoutinesAndUpdatesButNotTheRunClock) {
    TestRecorder* racer = AddRecorder("racer");
    TestRecorder* pauseKeys = AddRecorder("pauseKeys");
    pauseKeys->updatesWhilePaused = true;
    int delayedRan = 0;
    game::GameManager::Invoke(
        racer, [&] { ++delayedRan; }, 0.05f);
    Frames(1);
    const FrameTime before = engine.Time();
    TestRecorder::Journal().clear();

    engine.SetPaused(true);
    Frames(30);
    EXPECT_EQ(engine.Time().time, before.time);
    EXPECT_EQ(engine.Time().deltaTime, 0.0f);
    EXPECT_NEAR(engine.Time().runTime, before.runTime + 30 * kFrameTime, 1e-6);
    EXPECT_EQ(engine.Time().frameCount, before.frameCount + 30);
    EXPECT_EQ(delayedRan, 0);
    EXPECT_TRUE(TestRecorder::HooksOf("racer").empty());
    EXPECT_EQ(TestRecorder::HooksOf("pauseKeys"), std::vector<std::string>(30, "Update"));

    engine.SetPaused(false);
    Frames(3);
    EXPECT_NEAR(engine.Time().time, before.time + 3 * kFrameTime, 1e-6);
    EXPECT_EQ(delayedRan, 1) << "the wait counts game time only";
    EXPECT_EQ(TestRecorder::HooksOf("racer").front(), "FixedUpdate");
}

}  // namespace
}  // namespace engine::test
