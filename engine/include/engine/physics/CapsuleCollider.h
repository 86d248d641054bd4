#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Upright along the object's y axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    std::unique_ptr<btCollisionShape> MakeShape(
        Vector3 scale, std::unique_ptr<btCollisionShape> reuse = nullptr) const override;
};

}  // namespace engine
