#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of its object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> MakeShape(
        Vector3 scale, std::unique_ptr<btCollisionShape> reuse = nullptr) const override;
};

}  // namespace engine
