#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

// World axes: x right, y up, z forward (left-handed).
struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A (near) zero vector has no direction and stays zero instead of becoming NaN.
    Vector3 Normalized() const {
        const float magnitude = Magnitude();
        return magnitude > 1e-6f ? Vector3{x / magnitude, y / magnitude, z / magnitude} : Zero();
    }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    // Exact comparison; use Approximately on the components for computed values.
    bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return a += b;
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return a -= b;
}
constexpr Vector3 operator-(Vector3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
    return v *= s;
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return v *= s;
}
constexpr Vector3 operator/(Vector3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

// Squared distance below which two positions count as the same place (1e-5 units apart).
inline constexpr float kSamePlaceSqrDistance = 9.99999944e-11f;

constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Same formula as everywhere; in our left-handed world Cross(Right, Up) == Forward.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vector3 a, Vector3 b) {
    return (b - a).Magnitude();
}
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
// t is clamped to [0,1].
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Moves in a straight line by at most maxDelta, never overshooting the target.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
// Turns the direction of a towards b by the fraction t (clamped to [0,1]) of the angle between
// them, while the length goes linearly from |a| to |b|.
// - either vector zero-length: no direction to turn, so plain linear interpolation;
// - same direction: the direction is kept and only the length is interpolated;
// - exactly opposite: turns about the axis Cross(a, Up) (Cross(a, Right) when a lies along the up
//   axis), so Forward to -Forward arcs over the top through Up.
Vector3 Slerp(Vector3 a, Vector3 b, float t);

}  // namespace engine
