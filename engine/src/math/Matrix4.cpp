/*
 * Builds 4x4 float transforms and applies them to column vectors, so the translation sits in
 * column 3. The pose builders end in TRS: LookAt makes a rotation for View, which passes the
 * inverted pose on. The projections write their entries directly and map the near and far planes
 * to depths -1 and 1. Points need MultiplyPoint when the bottom row matters; MultiplyPoint3x4
 * ignores that row.
 */
#include "engine/math/Matrix4.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Maths.h"

namespace engine {

// The product applies b first, then a. Sums go into a separate result, so the target of an
// assignment may also be an operand.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            result(row, column) = sum;
        }
    }
    return result;
}

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Quaternion q = rotation.Normalized();
    const Vector3 right = q * Vector3::Right() * scale.x;
    const Vector3 up = q * Vector3::Up() * scale.y;
    const Vector3 forward = q * Vector3::Forward() * scale.z;
    Matrix4 result;
    // The array is filled column by column: right, up, forward, position. A point is scaled, then
    // rotated, then moved: without rotation, x = 1 with scale 2 and position 5 gives 7.
    result.m = {right.x,   right.y,   right.z,   0, up.x,       up.y,       up.z,       0,
                forward.x, forward.y, forward.z, 0, position.x, position.y, position.z, 1};
    return result;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rotation plus translation: transposed rotation, translation rotated back.
    const Quaternion inverse = rotation.Normalized().Inverse();
    return TRS(inverse * -position, inverse, Vector3::One());
}

Matrix4 Matrix4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    return View(eye, Quaternion::LookRotation(target - eye, up));
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    const float focal = 1.0f / engine::Tan(fovYDegrees * DegToRad * 0.5f);
    Matrix4 result;
    result.m.fill(0.0f);
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // With w = z from the bottom row, near lands on -1 and far on 1. For near 1 and far 3 the two
    // entries are 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
    result(2, 2) = (far + near) / (far - near);
    result(2, 3) = -2.0f * far * near / (far - near);
    result(3, 2) = 1.0f;
    return result;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float near,
                              float far) {
    Matrix4 result;
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = 2.0f / (far - near);
    // The offsets centre the box on 0. For left 0 and right 10 the scale is 0.2 and the offset -1,
    // so x = 0 gives -1 and x = 10 gives 1.
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(far + near) / (far - near);
    return result;
}

Matrix4 Matrix4::Inverse() const {
    // Adjugate from the 2x2 minors of the top two rows (s) and bottom two rows (c).
    const Matrix4& a = *this;
    const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Each top minor is paired with the bottom minor of the other two columns.
    const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;

    Matrix4 r;
    // A matrix that flattens space, such as a TRS with a zero scale, has no inverse; callers get
    // all zeros.
    if (determinant == 0.0f) {
        r.m.fill(0.0f);
        return r;
    }
    const float k = 1.0f / determinant;
    r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
    r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
    r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
    r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
    r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
    r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
    r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
    r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
    r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
    r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
    r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
    r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
    r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
    r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
    r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
    r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const Vector3 affine = MultiplyPoint3x4(p);
    // w is 1 for a TRS matrix and the view depth for a Perspective one, where dividing by it
    // shrinks distant things.
    const float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
    return affine / w;
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    return MultiplyVector(p) + Vector3{(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)};
}

// Column 3 is left out, so directions are unaffected by translation.
Vector3 Matrix4::MultiplyVector(Vector3 d) const {
    const Matrix4& a = *this;
    return {a(0, 0) * d.x + a(0, 1) * d.y + a(0, 2) * d.z,
            a(1, 0) * d.x + a(1, 1) * d.y + a(1, 2) * d.z,
            a(2, 0) * d.x + a(2, 1) * d.y + a(2, 2) * d.z};
}

}  // namespace engine
