/*
 * Checks matrix building, transforms, inverses and both projections against results that can be
 * worked out by hand. Inverses are multiplied back and compared with the identity, so no table of
 * expected elements is needed. Camera space looks along +z, and the near and far planes map to -1
 * and +1.
 */
#include "engine/math/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

void ExpectIdentity(const Matrix4& matrix) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(matrix(row, column), row == column ? 1.0f : 0.0f, 1e-5f)
                << row << "," << column;
}

TEST(MathMatrix4, TrsTransformsPointsAndDirections) {
    // Scale acts first, then rotation, then translation: forward (0, 0, 1) becomes (0, 0, 2), the
    // yaw turns it to (2, 0, 0), and the offset gives (3, 2, 3).
    const Matrix4 trs = Matrix4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), Vector3{2, 2, 2});
    EXPECT_TRUE(VectorNear(trs.MultiplyPoint3x4(Vector3::Forward()), {3, 2, 3}));
    EXPECT_TRUE(VectorNear(trs.MultiplyPoint(Vector3::Forward()), {3, 2, 3}));
    // A direction takes no translation, so it stops at (2, 0, 0).
    EXPECT_TRUE(VectorNear(trs.MultiplyVector(Vector3::Forward()), {2, 0, 0}));
    // Column-major storage: translation sits in elements 12..14.
    EXPECT_EQ(trs.Data()[12], 1.0f);
    EXPECT_EQ(trs.Data()[14], 3.0f);
}

TEST(MathMatrix4, InverseTimesMatrixIsIdentity) {
    const Matrix4 trs =
        Matrix4::TRS({4, -2, 7}, Quaternion::Euler(20, -35, 70), Vector3{1, 3, 0.5f});
    ExpectIdentity(trs.Inverse() * trs);
    Matrix4 general;
    // Stored by columns, these values give a bottom row of 3, 1, 2, 4, so an inverse that assumes
    // an affine matrix would fail here.
    general.m = {2, 1, 0, 3, 0, 1, 4, 1, 5, 0, 1, 2, 1, 2, 3, 4};
    ExpectIdentity(general * general.Inverse());
    const Matrix4 projection = Matrix4::Perspective(60, 1.5f, 0.1f, 100);
    ExpectIdentity(projection.Inverse() * projection);
    Matrix4 singular;
    // Equal rows make the determinant zero. Expecting 0 in the first element also rules out an
    // identity fallback.
    singular.m.fill(1.0f);
    EXPECT_EQ(singular.Inverse().m[0], 0.0f);
}

TEST(MathMatrix4, ViewIsInverseOfCameraTrs) {
    const Vector3 position{3, 4, -5};
    const Quaternion rotation = Quaternion::Euler(15, 200, 0);
    ExpectIdentity(Matrix4::View(position, rotation) *
                   Matrix4::TRS(position, rotation, Vector3::One()));
    // A target in front of the camera ends up on camera +z.
    const Matrix4 view = Matrix4::LookAt({0, 0, -10}, {0, 0, 0});
    EXPECT_TRUE(VectorNear(view.MultiplyPoint3x4({0, 0, 0}), {0, 0, 10}));
}

TEST(MathMatrix4, PerspectiveMapsCameraForwardIntoGlDepth) {
    const Matrix4 projection = Matrix4::Perspective(60, 16.0f / 9.0f, 0.5f, 50);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 50}).z, 1.0f, 1e-4f);
    const Vector3 ndc = projection.MultiplyPoint({1, 1, 10});
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // Right and up stay right and up on screen.
    EXPECT_GT(ndc.x, 0.0f);
    EXPECT_GT(ndc.y, 0.0f);
    // Top edge of the field of view lands on the top of the screen.
    const float topAtTen = 10.0f * std::tan(30.0f * DegToRad);
    // Half of 60 degrees is 30, so at depth 10 the edge is y = 5.77. The aspect ratio has no part
    // in it because the angle is vertical.
    EXPECT_NEAR(projection.MultiplyPoint({0, topAtTen, 10}).y, 1.0f, 1e-5f);
}

TEST(MathMatrix4, OrthographicMapsBoxToNdcCube) {
    const Matrix4 ortho = Matrix4::Orthographic(-4, 4, -2, 2, 1, 21);
    EXPECT_TRUE(VectorNear(ortho.MultiplyPoint({-4, -2, 1}), {-1, -1, -1}));
    EXPECT_TRUE(VectorNear(ortho.MultiplyPoint({4, 2, 21}), {1, 1, 1}));
}

}  // namespace
}  // namespace engine
