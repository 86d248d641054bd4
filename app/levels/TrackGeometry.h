#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace app {

// A box in world space, grown point by point.
struct Bounds {
    engine::Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    void Add(engine::Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// The world box of an object's box collider with the object turned to
// `angles` (world Euler angles, as a stop gate turns its tube).
inline Bounds VolumeAt(engine::SceneObject& object, const engine::BoxCollider& volume,
                       engine::Vector3 angles) {
    const engine::Vector3 kept = object.EulerAngles();
    object.SetEulerAngles(angles);
    Bounds bounds;
    const engine::Vector3 half = volume.size * 0.5f;
    for (int corner = 0; corner < 8; ++corner)
        bounds.Add(
            object.TransformPoint(volume.center + engine::Vector3{corner & 1 ? half.x : -half.x,
                                                                  corner & 2 ? half.y : -half.y,
                                                                  corner & 4 ? half.z : -half.z}));
    object.SetEulerAngles(kept);
    return bounds;
}

// The world box of an object's box collider as it stands.
inline Bounds VolumeOf(engine::SceneObject& object, const engine::BoxCollider& volume) {
    return VolumeAt(object, volume, object.EulerAngles());
}

}  // namespace app
