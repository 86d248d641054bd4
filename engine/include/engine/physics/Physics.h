#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    // The object that carries the collider's rigid body, or the collider's own object.
    SceneObject* object = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// Queries on the current engine's physics world. Layer masks have bit
// (1 << layer) for each layer to hit (Content::LayerMask builds them).
class Physics {
public:
    // The closest hit along the ray; `direction` need not be normalised.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = ~0u, bool hitTriggers = false);
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
};

}  // namespace engine
