#include <gtest/gtest.h>

#include "bench/workload/RunnerWorkload.h"

namespace bench {
namespace {

// The benchmark's workload does the peer build's work: its stacks end where
// the peer's do after 600 frames (sums that hold whatever the physics engine),
// and its balls fly and hit as that workload describes.
TEST(RunnerWorkload, SixHundredFramesEndWithThePeersStackAndYawSums) {
    const RunnerWorkloadResult result = RunRunnerWorkload(600);
    EXPECT_NEAR(result.stackSum, -8295.1207, 0.01);
    EXPECT_NEAR(result.yawSum, -147.6517, 0.01);
    EXPECT_NEAR(result.runner0.z, 50.0f, 0.01f);
    EXPECT_EQ(result.balls, 40);
    EXPECT_LE(result.ballsAliveMax, 8);
    EXPECT_GE(result.ballsHitTarget, 30) << FormatRunnerWorkload(result);
}

}  // namespace
}  // namespace bench
