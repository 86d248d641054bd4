#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();

    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
};

}  // namespace engine
