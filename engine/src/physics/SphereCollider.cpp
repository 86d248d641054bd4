/*
 * Builds the Bullet sphere for a collider from its radius and the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderFields.h"
#include "physics/InPlace.h"

namespace engine {

PD_COMPONENT(SphereCollider, "A sphere collider of the given radius, centred on `center`.") {
    DeclareColliderFields(fields);
    fields.Add("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(
    Vector3 scale, std::unique_ptr<btCollisionShape> reuse) const {
    // A Bullet sphere has one radius, so uneven scale takes the largest axis, ignoring sign:
    // radius 0.5 under scale (1, -3, 2) becomes 1.5.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    MakeInPlace<btSphereShape>(reuse, std::abs(radius) * largest);
    return reuse;
}

}  // namespace engine
