#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// t is clamped to [0,1], so the result never leaves the range between a and b.
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Steps by at most maxDelta and never overshoots the target.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    const float distance = difference < 0.0f ? -difference : difference;
    if (distance <= maxDelta) return target;
    return current + (difference < 0.0f ? -maxDelta : maxDelta);
}

// The tolerance grows with the magnitudes, so far-away world positions still compare equal
// after a few float operations.
inline bool Approximately(float a, float b, float tolerance = 1e-5f) {
    return std::fabs(a - b) <= tolerance * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

// Shortest signed difference in degrees from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return delta;
}

}  // namespace engine
