/*
 * Makes rotations from angles, axes or directions, reads angles back, and blends between
 * rotations. Callers work in degrees, while the trigonometry runs on radians. Zero, parallel or
 * opposite directions leave a rotation axis undefined, so they are settled by early returns.
 * LookRotation falls back on FromToRotation, and RotateTowards measures with Angle before moving
 * with Slerp, which expects unit inputs.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Maths.h"

namespace engine {

namespace {

// Below this sine two directions count as parallel or opposite.
constexpr float kMinSine = 1e-6f;
// Above this cosine the slerp weights lose precision, so a normalised lerp is used instead.
constexpr float kNearlyEqualDot = 0.9995f;

Quaternion Weighted(Quaternion a, float weightA, Quaternion b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
            a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB};
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, which must become 0 to keep the
    // result below 360. An ordinary -90 gives 270.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Rotation whose columns are the given orthonormal right, up and forward axes.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component well away from zero first, since the others are divided
    // by it. A half turn about y has trace -1 and m11 = 1, so s = 4 and q = (0, 1, 0, 0).
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * DegToRad * 0.5f;
    const float hy = yDegrees * DegToRad * 0.5f;
    const float hz = zDegrees * DegToRad * 0.5f;
    const Quaternion qx{engine::Sin(hx), 0, 0, engine::Cos(hx)};
    const Quaternion qy{0, engine::Sin(hy), 0, engine::Cos(hy)};
    const Quaternion qz{0, 0, engine::Sin(hz), engine::Cos(hz)};
    // The turns apply from right to left: z, then x, then y. EulerAngles depends on this order.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) return Identity();
    const float half = degrees * DegToRad * 0.5f;
    const Vector3 v = unit * engine::Sin(half);
    return {v.x, v.y, v.z, engine::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 right = Cross(up.Normalized(), f);
    const float rightLength = right.Magnitude();
    if (rightLength < kMinSine) return FromToRotation(Vector3::Forward(), f);
    const Vector3 r = right / rightLength;
    // The given up need not be at right angles to forward: Cross(f, r) replaces it with an axis
    // that is.
    return FromBasis(r, Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 a, Vector3 b) {
    const Vector3 from = a.Normalized();
    const Vector3 to = b.Normalized();
    if (from == Vector3::Zero() || to == Vector3::Zero()) return Identity();
    const float cosine = Dot(from, to);
    const Vector3 axis = Cross(from, to);
    if (axis.Magnitude() < kMinSine) {
        if (cosine > 0.0f) return Identity();
        // For opposite directions 1 + cosine is about 0, so a half turn about a perpendicular axis
        // is used instead. Right steps in when from lies along Up.
        Vector3 flipAxis = Cross(from, Vector3::Up());
        if (flipAxis.Magnitude() < kMinSine) flipAxis = Cross(from, Vector3::Right());
        flipAxis = flipAxis.Normalized();
        return {flipAxis.x, flipAxis.y, flipAxis.z, 0.0f};
    }
    // This is the wanted quaternion times 2 cos(half angle), so normalising finishes it without
    // trigonometry. At 90 degrees the axis length and w are both 1 and become 0.7071.
    return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float sinX = Clamp(-m12, -1.0f, 1.0f);
    const float pitch = engine::Asin(sinX);
    float yaw, roll;
    if (std::fabs(sinX) < 0.99999f) {
        const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        yaw = engine::Atan2(m02, m22);
        roll = engine::Atan2(m10, m11);
    } else {
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        // Looking almost straight up or down, yaw and roll turn about the same line, so roll is
        // fixed at 0 and yaw carries both.
        yaw = engine::Atan2(-m20, m00);
        roll = 0.0f;
    }
    return {WrapDegrees(pitch * RadToDeg), WrapDegrees(yaw * RadToDeg),
            WrapDegrees(roll * RadToDeg)};
}

Quaternion Quaternion::Inverse() const {
    const float sqrNorm = Dot(*this, *this);
    if (sqrNorm == 0.0f) return Identity();
    return {-x / sqrNorm, -y / sqrNorm, -z / sqrNorm, w / sqrNorm};
}

float Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign is dropped and the result lies between 0 and
    // 180.
    const float cosine = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return 2.0f * engine::Acos(std::min(cosine, 1.0f)) * RadToDeg;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        // Negating b keeps its rotation but makes the blend take the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    if (cosine > kNearlyEqualDot) return Weighted(a, 1.0f - t, b, t).Normalized();
    const float angle = engine::Acos(cosine);
    const float sine = engine::Sin(angle);
    // For rotations 90 degrees apart the angle here is 45, so at t = 0.5 both weights are 0.3827 /
    // 0.7071 = 0.541.
    return Weighted(a, engine::Sin((1.0f - t) * angle) / sine, b, engine::Sin(t * angle) / sine);
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    if (maxDegrees <= 0.0f) return from;
    const float angle = Angle(from, to);
    // This also catches an angle of 0 before the division. At 90 degrees apart, a limit of 30
    // gives t = 1/3.
    if (angle <= maxDegrees) return to;
    return Slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
