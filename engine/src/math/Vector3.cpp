#include "engine/math/Vector3.h"
#include "engine/math/Maths.h"

namespace engine {

namespace {

constexpr float kMinMagnitude = 1e-6f;
// Below this sine of the angle between two directions they count as parallel or opposite.
constexpr float kMinSine = 1e-4f;

}  // namespace

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    // The zero test matters for a negative maxDelta, which moves away from the target and would
    // otherwise divide by zero when already there. From 3 towards 10 with a step of 2 the result
    // is 5.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + toTarget * (maxDelta / distance);
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA <= kMinMagnitude || lengthB <= kMinMagnitude) return LerpUnclamped(a, b, t);

    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float length = LerpUnclamped(lengthA, lengthB, t);
    const float cosine = Clamp(Dot(from, to), -1.0f, 1.0f);
    // Unit direction at right angles to `from`, in the plane the arc turns through.
    Vector3 perpendicular = to - from * cosine;
    const float sine = perpendicular.Magnitude();
    if (sine < kMinSine) {
        if (cosine > 0.0f) return LerpUnclamped(from, to, t).Normalized() * length;
        Vector3 axis = Cross(from, Vector3::Up());
        if (axis.Magnitude() < kMinSine) axis = Cross(from, Vector3::Right());
        perpendicular = Cross(axis.Normalized(), from);
    } else {
        perpendicular = perpendicular / sine;
    }
    const float angle = engine::Atan2(sine, cosine) * t;
    return (from * engine::Cos(angle) + perpendicular * engine::Sin(angle)) * length;
}

}  // namespace engine
