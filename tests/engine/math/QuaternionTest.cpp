/*
 * Pins down the rotation conventions of the quaternion type: the sense of each axis, the order of
 * Euler angles and of products, and what the look, slerp and from-to functions do at their edges.
 * Most checks rotate a known axis and compare the resulting vector, or compare two rotations by
 * the angle between them. Exact equality is kept for inputs where the result must be the identity
 * or the target itself.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "tests/CaseName.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

TEST(MathQuaternion, EulerFollowsWorldAxes) {
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    // Positive pitch tips the nose down, which is why forward ends at minus up.
    EXPECT_TRUE(VectorNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), -Vector3::Up()));
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
    // Z is applied first, then X, then Y.
    const Quaternion combined = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost factor reaches the vector first, so the roll stands last.
    const Quaternion ordered =
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(RotationNear(combined, ordered));
    EXPECT_TRUE(RotationNear(Quaternion::Euler(Vector3{30, 40, 50}), combined));
}

class MathQuaternionEulerRoundTrip : public testing::TestWithParam<Vector3> {};

// The angles must come back themselves, not just an equal rotation. That can hold because the
// pitches in the table stay between -89 and 89, where yaw and roll are uniquely determined.
TEST_P(MathQuaternionEulerRoundTrip, ReturnsTheSameAnglesInZeroTo360) {
    const Vector3 degrees = GetParam();
    const Vector3 back = Quaternion::Euler(degrees).EulerAngles();
    for (float angle : {back.x, back.y, back.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    // Compared as a wrapped difference, since an input of -45 has to come back as 315.
    EXPECT_NEAR(DeltaAngle(back.x, degrees.x), 0.0f, 0.01f);
    EXPECT_NEAR(DeltaAngle(back.y, degrees.y), 0.0f, 0.01f);
    EXPECT_NEAR(DeltaAngle(back.z, degrees.z), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(MathAngles, MathQuaternionEulerRoundTrip,
                         testing::Values(Vector3{0, 0, 0}, Vector3{10, 20, 30}, Vector3{-45, 90, 0},
                                         Vector3{89, 0, 0}, Vector3{-89, 270, 180},
                                         Vector3{30, -170, -60}, Vector3{0, 359.5f, 0},
                                         Vector3{60, 180, 90}),
                         cases::NamedBy([](const Vector3& v) {
                             return cases::Numbers({v.x, v.y, v.z});
                         }));

// At a pitch of 90, yaw and roll turn about the same line, so just their difference counts: (90,
// 30, 20) is the same rotation as (90, 10, 0). The test therefore compares rotations and not
// angles.
TEST(MathQuaternion, EulerAtStraightDownStillDescribesTheRotation) {
    const Quaternion q = Quaternion::Euler(90, 30, 20);
    EXPECT_TRUE(RotationNear(Quaternion::Euler(q.EulerAngles()), q));
}

TEST(MathQuaternion, CompositionInverseAndAngle) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // pitch first (forward -> down), then yaw leaves down alone.
    EXPECT_TRUE(VectorNear((yaw * pitch) * Vector3::Forward(), -Vector3::Up()));
    // In the other order yaw takes forward to right, and the pitch about the right axis leaves it
    // there.
    EXPECT_TRUE(VectorNear((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(RotationNear(yaw * yaw.Inverse(), Quaternion::Identity()));
    EXPECT_NEAR(Angle(Quaternion::Identity(), yaw), 90.0f, 0.01f);
    // A zero axis has no direction to turn about, so the angle is ignored.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(MathQuaternion, SlerpHalfwayAndShortestPath) {
    const Quaternion from = Quaternion::Euler(0, 0, 0);
    EXPECT_TRUE(
        RotationNear(Slerp(from, Quaternion::Euler(0, 90, 0), 0.5f), Quaternion::Euler(0, 45, 0)));
    // 350 degrees away the short way is -10, so halfway is -5.
    EXPECT_TRUE(
        RotationNear(Slerp(from, Quaternion::Euler(0, 350, 0), 0.5f), Quaternion::Euler(0, -5, 0)));
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    // The factor is clamped, so 5 acts as 1 and gives the end rotation.
    EXPECT_TRUE(RotationNear(Slerp(from, to, 5.0f), to));
    // With ends this close the sine of the angle between them is almost zero, and weights divided
    // by it lose precision. The result must still have unit length.
    const Quaternion nearly = Quaternion::Euler(0, 0.01f, 0);
    const Quaternion mid = Slerp(from, nearly, 0.5f);
    EXPECT_NEAR(Dot(mid, mid), 1.0f, 1e-5f);
    // The whole turn is 0.01 degrees, less than the default tolerance of 0.05, which would accept
    // either end as the midpoint.
    EXPECT_TRUE(RotationNear(mid, Quaternion::Euler(0, 0.005f, 0), 1e-3f));
}

TEST(MathQuaternion, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(
        RotationNear(RotateTowards(Quaternion::Identity(), to, 30), Quaternion::Euler(0, 30, 0)));
    // The step of 120 exceeds the 90 degrees left, so the target comes back exactly.
    EXPECT_EQ(RotateTowards(Quaternion::Identity(), to, 120), to);
}

// Neither vector has to suit the other: forward may have any nonzero length, and up may lean
// towards it as long as the two are not parallel.
struct LookCase {
    Vector3 forward;
    Vector3 up;
};

class MathQuaternionLookRotation : public testing::TestWithParam<LookCase> {};

TEST_P(MathQuaternionLookRotation, PointsForwardAndKeepsUpwards) {
    const LookCase c = GetParam();
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(VectorNear(q * Vector3::Forward(), c.forward.Normalized()));
    // The rotated up stays on the up hint's side and at right angles to forward.
    const Vector3 up = q * Vector3::Up();
    EXPECT_NEAR(Dot(up, c.forward.Normalized()), 0.0f, 1e-5f);
    // For forward (1, 1, 1) and up (0, 1, 0) the rotated up cannot equal the hint, but it still
    // has a dot product of about 0.82 with it.
    EXPECT_GT(Dot(up, c.up), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(MathDirections, MathQuaternionLookRotation,
                         testing::Values(LookCase{{0, 0, 1}, {0, 1, 0}},
                                         LookCase{{1, 0, 0}, {0, 1, 0}},
                                         LookCase{{0, 0, -5}, {0, 1, 0}},
                                         LookCase{{1, 1, 1}, {0, 1, 0}},
                                         LookCase{{0, 0, 1}, {1, 0, 0}}),
                         cases::NamedBy([](const LookCase& c) {
                             return cases::Numbers({c.forward.x, c.forward.y, c.forward.z}) +
                                    " up " + cases::Numbers({c.up.x, c.up.y, c.up.z});
                         }));

TEST(MathQuaternion, LookRotationDegenerateInputs) {
    // A zero forward gives no direction to face, so the identity is expected.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(
        RotationNear(Quaternion::LookRotation(Vector3{1, 0, 0}), Quaternion::Euler(0, 90, 0)));
    // Straight up: tips the nose up and keeps right at +x.
    const Quaternion up = Quaternion::LookRotation(Vector3{0, 2, 0});
    EXPECT_TRUE(VectorNear(up * Vector3::Forward(), Vector3::Up()));
    EXPECT_TRUE(VectorNear(up * Vector3::Right(), Vector3::Right()));
}

TEST(MathQuaternion, FromToRotation) {
    const Vector3 a{1, 2, 3};
    const Vector3 b{-2, 0, 1};
    // Both vectors have lengths other than 1, so this also shows that length does not affect the
    // rotation.
    EXPECT_TRUE(VectorNear(Quaternion::FromToRotation(a, b) * a.Normalized(), b.Normalized()));
    EXPECT_TRUE(RotationNear(Quaternion::FromToRotation(a, a * 2.0f), Quaternion::Identity()));
    // Opposite vectors have a zero cross product, which leaves the axis of the half turn open.
    const Quaternion flip = Quaternion::FromToRotation(Vector3::Forward(), -Vector3::Forward());
    EXPECT_TRUE(VectorNear(flip * Vector3::Forward(), -Vector3::Forward()));
    // Up is flipped as well, which fixes the chosen axis as the right axis; a half turn about up
    // would leave it alone.
    EXPECT_TRUE(VectorNear(flip * Vector3::Up(), -Vector3::Up()));
}

}  // namespace
}  // namespace engine
