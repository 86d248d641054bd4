#pragma once

#include <cmath>
#include <cstddef>
#include "engine/core/Result.h"
#include "engine/math/Vector3.h"

namespace engine {

// The room a level has. Far beyond the shipped levels (the longest runs about 400 units, the
// largest object is a 60-unit road), and well inside what the physics keeps precise and a
// level map can draw: content outside is refused by name rather than played or drawn wrongly.
inline constexpr float kMaxCoordinate = 10000;  // a position, a collider's centre: each axis
inline constexpr float kMaxSize = 1000;         // a scale, a collider's size or radius

// The largest shipped level holds 158 objects and at most 3 colliders within one unit of each
// other; thousands stacked at one point take the physics minutes and gigabytes.
inline constexpr size_t kMaxSceneObjects = 5000;
inline constexpr int kMaxCollidersAtOnePlace = 64;  // with their centres in one unit cube

// Every axis within [-kMaxCoordinate, kMaxCoordinate].
inline Result<> CheckCoordinate(Vector3 value) {
    for (float axis : {value.x, value.y, value.z})
        if (!(std::fabs(axis) <= kMaxCoordinate))
            return Fail("each axis must lie within -10000 to 10000");
    return {};
}

// Every axis within [0, kMaxSize]: a scale of 0 hides an object until it grows (a crossing's
// pieces), a negative one would turn it inside out.
inline Result<> CheckScale(Vector3 value) {
    for (float axis : {value.x, value.y, value.z})
        if (!(axis >= 0 && axis <= kMaxSize)) return Fail("each axis must lie within 0 to 1000");
    return {};
}

// Every axis above 0 and at most kMaxSize: a collider of no size meets nothing.
inline Result<> CheckSize(Vector3 value) {
    for (float axis : {value.x, value.y, value.z})
        if (!(axis > 0 && axis <= kMaxSize))
            return Fail("each axis must be above 0 and at most 1000");
    return {};
}

inline Result<> CheckSize(float value) {
    if (value > 0 && value <= kMaxSize) return {};
    return Fail("must be above 0 and at most 1000");
}

}  // namespace engine
