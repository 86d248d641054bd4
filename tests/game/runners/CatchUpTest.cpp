/*
 * Checks how a runner that has fallen behind catches up after the slow-down event. Each test runs
 * twice, once with the rival as the chaser and once with the user; the helpers pick the right
 * runner from the parameter. The leader is held still so that the chaser is sure to pass it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/runners/SameSpeedZone.h"
#include "tests/game/runners/RunnerFixture.h"

namespace game::testing {
namespace {

// The runner behind gains 1 speed per frame (not per second) until it has
// passed the other one, then drops back to the base speed at once.
class CatchUpTest : public RunnerFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool RivalCatchesUp() const { return GetParam(); }
    // The start has to move before the base SetUp, which places the runners from these fields.
    void SetUp() override {
        (RivalCatchesUp() ? rivalStart : userStart).z = -2;
        RunnerFixture::SetUp();
    }
    float& ChaserSpeed() { return RivalCatchesUp() ? rival->currentSpeed : user->currentSpeed; }
    bool ChaserSpeedsUp() { return RivalCatchesUp() ? rival->speedUp : user->speedUp; }
    engine::SceneObject* Chaser() { return RivalCatchesUp() ? rival->Owner() : user->Owner(); }
    engine::SceneObject* Leader() { return RivalCatchesUp() ? user->Owner() : rival->Owner(); }
    // Call it after Start(), since starting the level sets the speeds again.
    void HoldLeader() { (RivalCatchesUp() ? user->currentSpeed : rival->currentSpeed) = 0; }
};

TEST_P(CatchUpTest, SpeedGrowsOnePerFrameWhileBehindAndReturnsAtOnce) {
    Start();
    HoldLeader();
    SameSpeedZone::onSlowDown.Raise(nullptr, nullptr);
    std::vector<float> speeds;
    bool passed = false;
    for (int frame = 0; frame < 60 && !passed; ++frame) {
        // Read before the frame, because the runner decides from where it stands when the frame
        // begins. The frame that begins level or ahead is the one that drops the speed.
        const bool behind = Chaser()->Position().z < Leader()->Position().z;
        Frames(1);
        speeds.push_back(ChaserSpeed());
        passed = !behind;
    }
    ASSERT_TRUE(passed);
    ASSERT_GE(speeds.size(), 3u);
    for (size_t i = 0; i + 1 < speeds.size(); ++i)
        EXPECT_EQ(speeds[i], 2.0f + float(i)) << "frame " << i;
    // The last entry is left out of the loop above: the climb reads 2, 3, 4 and so on, and this
    // one is already back at 1.
    EXPECT_EQ(speeds.back(), 1.0f);
    EXPECT_FALSE(ChaserSpeedsUp());
    Frames(5);
    EXPECT_EQ(ChaserSpeed(), 1.0f);
}

TEST_P(CatchUpTest, WaitsWhileStoppedAndAheadOnlyClearsTheFlag) {
    Start();
    HoldLeader();
    // A speed of 0 means stopped: the request to speed up stays pending and adds nothing.
    ChaserSpeed() = 0;
    SameSpeedZone::onSlowDown.Raise(nullptr, nullptr);
    Frames(10);
    EXPECT_EQ(ChaserSpeed(), 0.0f);
    EXPECT_TRUE(ChaserSpeedsUp());

    Chaser()->SetPosition({Chaser()->Position().x, 0, 5});
    // Neither 0 nor the base speed, so the drop to 1 can be seen.
    ChaserSpeed() = 3;
    Frames(1);
    EXPECT_EQ(ChaserSpeed(), 1.0f);
    EXPECT_FALSE(ChaserSpeedsUp());
}

INSTANTIATE_TEST_SUITE_P(Runners, CatchUpTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Rival" : "User"; });

}  // namespace
}  // namespace game::testing
