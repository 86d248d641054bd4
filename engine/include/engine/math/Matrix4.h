#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Column-major 4x4 matrix, laid out as OpenGL expects (Data() uploads directly, no transpose).
// Vectors are columns: transforms compose right to left, (a * b) * p applies b first.
// Default-constructed it is the identity.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4 Identity() { return {}; }
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World-to-camera matrix of a camera at position with rotation: the inverse of its TRS, so
    // camera space keeps our axes (x right, y up, +z looking forward).
    static Matrix4 View(Vector3 position, Quaternion rotation);
    static Matrix4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up());
    // Camera space (+z forward, left-handed) to OpenGL clip space: z = near maps to ndc -1,
    // z = far to +1, and w = camera z. This is the usual GL projection with the camera z axis
    // flipped, since our camera looks along +z rather than -z.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float near, float far);
    // Camera-space box to OpenGL clip space, with the same +z forward depth mapping.
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float near,
                                float far);

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    const float* Data() const { return m.data(); }

    // General inverse; a singular matrix gives the zero matrix.
    Matrix4 Inverse() const;
    // Full projective transform of a point, dividing by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform of a point: ignores the bottom row, so it is cheaper but no projection.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Transforms a direction: no translation.
    Vector3 MultiplyVector(Vector3 direction) const;

    bool operator==(const Matrix4&) const = default;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

}  // namespace engine
