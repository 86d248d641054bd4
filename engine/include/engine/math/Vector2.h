/*
 * Small 2D float pair with component-wise constexpr arithmetic, carrying both touch positions in
 * pixels and input action values.
 */
#pragma once

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    // Exact comparison without tolerance; a NaN component makes a vector unequal even to itself.
    bool operator==(const Vector2&) const = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}

}  // namespace engine
