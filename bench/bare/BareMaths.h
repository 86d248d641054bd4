#pragma once

#include <algorithm>
#include <cmath>

// The runner and item maths of the workload in plain floats and the standard
// library's functions, written as the engine's own types compute them, so
// that both builds reach the same values.
namespace bench::bare {

struct Vec {
    float x = 0, y = 0, z = 0;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec operator*(Vec v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline Vec operator/(Vec v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
inline float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Length(Vec v) {
    return std::sqrt(Dot(v, v));
}
inline Vec Normalised(Vec v) {
    const float length = Length(v);
    return length > 1e-6f ? v / length : Vec{};
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

// Spherical interpolation of two points as vectors from the origin, the
// length blended linearly.
inline Vec SlerpLength(Vec a, Vec b, float t) {
    const float la = Length(a), lb = Length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vec na = a / la, nb = b / lb;
    const float length = la + (lb - la) * t;
    const float dot = std::clamp(Dot(na, nb), -1.0f, 1.0f);
    if (dot > 0.9999995f) return Normalised(na + (nb - na) * t) * length;
    const float theta = std::acos(dot);
    // Opposite points never occur on this track: the stack trails its leader.
    return (na * std::sin((1.0f - t) * theta) + nb * std::sin(t * theta)) / std::sin(theta) *
           length;
}

// Shortest-path quaternion slerp; nearly equal rotations take a normalised
// linear blend.
inline Quat Slerp(Quat a, Quat b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t, wb = t;
    if (cosine <= 0.9995f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    const Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                 a.w * wa + b.w * wb};
    if (cosine <= 0.9995f) return q;
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

}  // namespace bench::bare
