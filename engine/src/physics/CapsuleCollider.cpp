/*
 * Turns a radius and a total height into the radius and cylinder length that Bullet's capsule
 * takes, reusing the memory of a capsule passed in.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderFields.h"
#include "physics/InPlace.h"

namespace engine {

PD_COMPONENT(CapsuleCollider, "An upright capsule collider; `height` includes both caps.") {
    DeclareColliderFields(fields);
    fields.Add("radius", &CapsuleCollider::radius);
    fields.Add("height", &CapsuleCollider::height);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(
    Vector3 scale, std::unique_ptr<btCollisionShape> reuse) const {
    // The cross-section has to stay round, so the larger of the x and z scales is used.
    const float scaledRadius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    // Unscaled, radius 0.5 and height 2 leave a cylinder of 1.
    const float scaledHeight = std::abs(height * scale.y);
    // A capsule shorter than its two caps is a sphere.
    const float cylinder = std::max(0.0f, scaledHeight - 2.0f * scaledRadius);
    MakeInPlace<btCapsuleShape>(reuse, scaledRadius, cylinder);
    return reuse;
}

}  // namespace engine
