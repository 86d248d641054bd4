#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation in our left-handed world (x right, y up, z forward).
// With Identity() forward is +z, up +y, right +x. A positive angle turns clockwise when looking
// along the axis: Euler(0,90,0) * Forward == Right and Euler(90,0,0) * Forward == -Up (pitching
// by +90 points the nose down).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Degrees; applied Z first, then X, then Y (q = qY * qX * qZ).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A zero axis gives Identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    // Zero forward gives Identity. When forward is parallel to up (or up is zero) the up hint says
    // nothing, so the result is FromToRotation(Forward, forward): looking straight up keeps right
    // at +x and tips the nose up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation turning direction a onto direction b. Zero input gives Identity; opposite
    // directions turn 180 degrees about Cross(a, Up) (Cross(a, Right) when a lies along up).
    static Quaternion FromToRotation(Vector3 a, Vector3 b);

    // Degrees, each in [0,360); round-trips Euler for pitch within (-90,90). At +-90 pitch the
    // roll is folded into the yaw and z comes back 0.
    Vector3 EulerAngles() const;
    Quaternion Inverse() const;
    // A zero quaternion gives Identity.
    Quaternion Normalized() const {
        const float norm = std::sqrt(x * x + y * y + z * z + w * w);
        if (norm == 0.0f) return Identity();
        return {x / norm, y / norm, z / norm, w / norm};
    }

    bool operator==(const Quaternion&) const = default;
};

// a * b applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 t = Cross(axis, v) * 2.0f;
    return v + t * q.w + Cross(axis, t);
}

constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Degrees between two rotations, in [0,180].
float Angle(Quaternion a, Quaternion b);
// Shortest path, t clamped to [0,1]; nearly equal rotations use a normalised lerp.
Quaternion Slerp(Quaternion a, Quaternion b, float t);
// Turns by at most maxDegrees without overshooting; a negative maxDegrees leaves `from` as is.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

}  // namespace engine
