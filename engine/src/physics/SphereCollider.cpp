#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderFields.h"

namespace engine {

PD_COMPONENT(SphereCollider, "A sphere collider of the given radius, centred on `center`.") {
    DeclareColliderFields(fields);
    fields.Add("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::abs(radius) * largest);
}

}  // namespace engine
