/*
 * Checks vector arithmetic, normalising and the functions that move one vector towards another.
 * Small whole numbers are compared exactly, since floats hold them without rounding, while results
 * that involve roots or angles get a tolerance. The slerp cases run from a table that covers the
 * ordinary turn and the inputs for which no turning axis can be computed directly.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

TEST(MathVector3, ArithmeticAndProducts) {
    const Vector3 a{1, 2, 3};
    const Vector3 b{4, -5, 6};
    EXPECT_EQ(a + b, (Vector3{5, -3, 9}));
    EXPECT_EQ(a - b, (Vector3{-3, 7, -3}));
    EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, (Vector3{0.5f, 1, 1.5f}));
    EXPECT_EQ(Scale(a, b), (Vector3{4, -10, 18}));
    EXPECT_FLOAT_EQ(Dot(a, b), 12.0f);
    // This order of the operands fixes the handedness: swapping them would give minus forward.
    EXPECT_EQ(Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_NE(a, b);
}

// Dividing by a zero length would give NaN, so the zero vector must come back unchanged.
TEST(MathVector3, NormalizedKeepsZeroVectorZero) {
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_TRUE(VectorNear(Vector3{0, 3, 4}.Normalized(), {0, 0.6f, 0.8f}));
}

TEST(MathVector3, LerpClampsAndMoveTowardsDoesNotOvershoot) {
    const Vector3 target{10, 0, 0};
    EXPECT_EQ(Lerp(Vector3::Zero(), target, 2.0f), target);
    EXPECT_EQ(LerpUnclamped(Vector3::Zero(), target, 2.0f), (Vector3{20, 0, 0}));
    EXPECT_TRUE(VectorNear(MoveTowards(Vector3::Zero(), target, 3.0f), {3, 0, 0}));
    // The target is 1 away and the step is 3, so the result is the target itself and not (12, 0,
    // 0).
    EXPECT_EQ(MoveTowards(Vector3{9, 0, 0}, target, 3.0f), target);
}

struct SlerpCase {
    const char* name;
    Vector3 a, b;
    float t;
    Vector3 expected;
};

class MathVector3Slerp : public testing::TestWithParam<SlerpCase> {};

// Direction and length are interpolated separately. In LengthLinear a quarter of the 90 degree
// turn is 22.5 degrees, or Pi / 8, and the length is 2 + 0.25 * 2 = 2.5.
TEST_P(MathVector3Slerp, TurnsDirectionAndLerpsLength) {
    const SlerpCase& c = GetParam();
    EXPECT_TRUE(VectorNear(Slerp(c.a, c.b, c.t), c.expected));
}

const float kHalfSqrt2 = std::sqrt(0.5f);

// With a zero vector at one end there is no angle, so the result is a plain lerp. For opposite
// vectors the turn needs a chosen axis: OppositeArcsOverUp is halfway through a half turn, so it
// points up with length (1 + 3) / 2 = 2. Along up itself that axis vanishes too, and the turn goes
// through right.
INSTANTIATE_TEST_SUITE_P(
    MathCases, MathVector3Slerp,
    testing::Values(
        SlerpCase{"QuarterTurnHalfway", {0, 0, 1}, {1, 0, 0}, 0.5f, {kHalfSqrt2, 0, kHalfSqrt2}},
        // Length goes 2 -> 4 linearly while the direction turns.
        SlerpCase{"LengthLinear",
                  {0, 0, 2},
                  {4, 0, 0},
                  0.25f,
                  Vector3{std::sin(Pi / 8), 0, std::cos(Pi / 8)} * 2.5f},
        SlerpCase{"ClampsT", {0, 0, 1}, {1, 0, 0}, 3.0f, {1, 0, 0}},
        SlerpCase{"ZeroStartIsLinear", {0, 0, 0}, {0, 0, 4}, 0.25f, {0, 0, 1}},
        SlerpCase{"ZeroEndIsLinear", {2, 0, 0}, {0, 0, 0}, 0.5f, {1, 0, 0}},
        SlerpCase{"ParallelLerpsLength", {0, 1, 0}, {0, 3, 0}, 0.5f, {0, 2, 0}},
        // Opposite: turns about Cross(a, Up), so forward arcs over the top.
        SlerpCase{"OppositeArcsOverUp", {0, 0, 1}, {0, 0, -3}, 0.5f, {0, 2, 0}},
        SlerpCase{"OppositeAlongUpUsesRight", {0, 1, 0}, {0, -1, 0}, 0.5f, {1, 0, 0}},
        SlerpCase{"OppositeEnd", {0, 0, 1}, {0, 0, -1}, 1.0f, {0, 0, -1}},
        // Euler triples taken as vectors: a pure yaw change keeps the direction, so the
        // angle itself goes linearly.
        SlerpCase{"EulerTripleSameAxis", {0, 90, 0}, {0, 270, 0}, 0.5f, {0, 180, 0}},
        SlerpCase{"EulerTripleTurns",
                  {90, 0, 0},
                  {0, 90, 0},
                  0.5f,
                  Vector3{1, 1, 0}.Normalized() * 90.0f}),
    [](const testing::TestParamInfo<SlerpCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
