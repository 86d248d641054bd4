#include <ostream>
#include <string>
#include <vector>

#include "tests/CaseName.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

using Entries = std::vector<std::string>;

// A ball like the cannon's (0.15 in radius, 30 units a second) moved straight
// along z a frame at a time, at 60 frames a second over 50 steps: between two
// steps it goes 0.5 or 1 unit, more than a wall 0.1 thick and the ball together.
constexpr float kRadius = 0.15f, kFrameMove = 0.5f, kWallZ = 0.0f;
constexpr int kBallLayer = 2, kWallLayer = 1;

struct SweepCase {
    const char* name;
    TestShape wall;
    bool stops;  // the ball is held in front of the wall in the step it meets it
    Entries ballSees;
};

std::vector<SweepCase> SweepCases() {
    const Vector3 thin{2, 2, 0.1f};
    return {
        {"AThinWallIsHitAndStopsIt", {"Wall", {0, 0, kWallZ}, thin}, true, {"collision Wall"}},
        {"AWallBesideThePathIsNotMet", {"Wall", {0, 2.2f, kWallZ}, thin}, false, {}},
        {"AWallItsMaskLeavesOutIsNotMet",
         {"Wall", {0, 0, kWallZ}, thin, false, false, Motion::Static, true, 1.0f, kBallLayer},
         false,
         {}},
    };
}

struct PhaseCase {
    SweepCase sweep;
    int phase;  // frames waited before the run, and twentieths of a frame's move behind
};

void PrintTo(const PhaseCase& phaseCase, std::ostream* out) {
    *out << phaseCase.sweep.name << " at phase " << phaseCase.phase;
}

std::vector<PhaseCase> PhaseCases() {
    std::vector<PhaseCase> cases;
    for (const SweepCase& sweep : SweepCases())
        for (int phase = 0; phase < 12; ++phase) cases.push_back({sweep, phase});
    return cases;
}

class ContinuousBodyTest : public PhysicsFixture,
                           public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(ContinuousBodyTest, AMovedBodyMeetsWhatLiesOnItsWayWhateverTheFramePhase) {
    const auto& [sweep, phase] = GetParam();
    TestShape ballShape{"Ball",
                        {0, 0, -3 - float(phase) * kFrameMove / 20},
                        {2 * kRadius, 0, 0},
                        true,
                        false,
                        Motion::Dynamic,
                        false,
                        1.0f,
                        kBallLayer,
                        LayerMask{1u << kWallLayer}};
    SceneObject* ball = Make(ballShape);
    Body(ball).continuous = true;
    TestShape wallShape = sweep.wall;
    if (wallShape.layer == 0) wallShape.layer = kWallLayer;
    SceneObject* wall = Make(wallShape);
    Frames(phase % 6);
    const float start = ball->Position().z;
    int frame = 0;
    for (; frame < 16 && Log(ball).entries.empty(); ++frame) {
        ball->SetPosition(ball->Position() + Vector3{0, 0, kFrameMove});
        Frames(1);
    }
    EXPECT_EQ(Log(ball).entries, sweep.ballSees);
    EXPECT_EQ(Log(wall).entries.size(), sweep.ballSees.size());
    if (sweep.stops)
        EXPECT_NEAR(ball->Position().z, kWallZ - 0.05f - kRadius, 0.01f);
    else
        EXPECT_NEAR(ball->Position().z, start + float(frame) * kFrameMove, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, ContinuousBodyTest, ::testing::ValuesIn(PhaseCases()),
                         [](const auto& info) {
                             return std::string(info.param.sweep.name) + "AtPhase" +
                                    std::to_string(info.param.phase);
                         });

}  // namespace
}  // namespace engine::test
