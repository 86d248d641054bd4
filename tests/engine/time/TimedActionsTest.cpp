/*
 * Checks delayed actions and coroutine routines by counting frames of 1/60 s. Each test schedules
 * work on a recorder, advances frames and looks at what has run so far. Both kinds of work belong
 * to an owner and are dropped once it is deactivated. The callbacks write to locals of the test by
 * reference, so those locals must outlive the frames.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

using TimedActions = EngineTestFixture;

TEST_F(TimedActions, ADelayOfZeroRunsInALaterFrameAndAnyNumberWait) {
    TestRecorder* owner = AddRecorder("owner");
    std::vector<int> ran;
    game::GameManager::Invoke(
        owner, [&] { ran.push_back(0); }, 0.0f);
    // Scheduled before the shorter 0.06 s delay, so the final order 0, 1, 2 shows that due time
    // decides and not call order.
    game::GameManager::Invoke(
        owner, [&] { ran.push_back(2); }, 0.1f);
    game::GameManager::Invoke(
        owner, [&] { ran.push_back(1); }, 0.06f);
    EXPECT_TRUE(ran.empty()) << "never within the call";
    Frames(1);
    EXPECT_EQ(ran, std::vector<int>{0});
    Frames(2);
    EXPECT_EQ(ran, std::vector<int>{0}) << "0.06 s is not over after 3 frames of 1/60 s";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    // Seven frames in total are about 0.117 s, past the 0.1 s delay.
    Frames(3);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(TimedActions, AreDroppedWhenTheOwnerIsDeactivatedOrDestroyed) {
    TestRecorder* deactivated = AddRecorder("deactivated");
    TestRecorder* destroyed = AddRecorder("destroyed");
    int ran = 0;
    game::GameManager::Invoke(
        deactivated, [&] { ++ran; }, 0.1f);
    game::GameManager::Invoke(
        destroyed, [&] { ++ran; }, 0.1f);
    Frames(1);
    deactivated->Owner()->SetActive(false);
    Destroy(destroyed->Owner());
    Frames(1);
    deactivated->Owner()->SetActive(true);
    Frames(20);
    EXPECT_EQ(ran, 0) << "reactivation does not bring a dropped action back";
}

TEST_F(TimedActions, RoutinesResumeAfterTheirWaitAndStopWithTheirOwner) {
    TestRecorder* owner = AddRecorder("owner");
    std::vector<int> steps;
    // The list comes in as a parameter because the coroutine keeps its parameters; captures would
    // live in the temporary lambda, which is gone after this statement.
    owner->StartRoutine([](std::vector<int>& out) -> Routine {
        out.push_back(1);
        co_await NextFrame();
        out.push_back(2);
        co_await WaitSeconds(0.5f);
        out.push_back(3);
    }(steps));
    EXPECT_EQ(steps, std::vector<int>{1}) << "runs up to its first wait at once";
    Frames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    Frames(29);
    EXPECT_EQ(steps, (std::vector<int>{1, 2})) << "29 frames are less than 0.5 s";
    Frames(2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));

    steps.clear();
    owner->StartRoutine([](std::vector<int>& out) -> Routine {
        co_await WaitSeconds(0.1f);
        out.push_back(9);
    }(steps));
    // Off and on again with no frame in between still ends the routine.
    owner->Owner()->SetActive(false);
    owner->Owner()->SetActive(true);
    Frames(10);
    EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace engine::test
