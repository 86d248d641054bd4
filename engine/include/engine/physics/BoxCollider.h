/*
 * Adds box dimensions to Collider, whose enable and disable hooks handle joining the physics
 * world.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();

    std::unique_ptr<btCollisionShape> MakeShape(
        Vector3 scale, std::unique_ptr<btCollisionShape> reuse = nullptr) const override;
};

}  // namespace engine
