#include <gtest/gtest.h>

#include "bench/bare/BareRunner.h"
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
    EXPECT_GE(result.ballsHitTarget, 30) << FormatRunnerWorkload(result, "parcel-dash-runner");
}

// The bare Bullet program the workload is timed against does the same work:
// the same poses and the same contacts began.
TEST(RunnerWorkload, TheBareBulletProgramEndsWithTheSameSumsAndCounts) {
    const RunnerWorkloadResult ours = RunRunnerWorkload(600);
    const RunnerWorkloadResult bare = RunBareRunner(600);
    EXPECT_NEAR(ours.checksum, bare.checksum, 1e-3);
    EXPECT_NEAR(ours.stackSum, bare.stackSum, 1e-3);
    EXPECT_NEAR(ours.yawSum, bare.yawSum, 1e-3);
    EXPECT_EQ(ours.triggerEntries, bare.triggerEntries);
    EXPECT_EQ(ours.ballsHitTarget, bare.ballsHitTarget);
    EXPECT_EQ(ours.targetHits, bare.targetHits);
    EXPECT_EQ(ours.groundHits, bare.groundHits);
    EXPECT_EQ(ours.physicsSteps, bare.physicsSteps);
}

}  // namespace
}  // namespace bench
