/*
 * Gives Bullet the collider's scaled size as half extents, building the box in the memory of the
 * shape passed in when that is already a box.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderFields.h"
#include "physics/BulletConvert.h"
#include "physics/InPlace.h"

namespace engine {

PD_COMPONENT(BoxCollider, "A box-shaped collider of the given size, centred on `center`.") {
    DeclareColliderFields(fields);
    fields.Add("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(
    Vector3 scale, std::unique_ptr<btCollisionShape> reuse) const {
    // Bullet takes half extents, and abs keeps a mirrored scale from making them negative: size 2
    // with scale -3 gives 3.
    const Vector3 half{std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
                       std::abs(size.z * scale.z) * 0.5f};
    btBoxShape* shape = MakeInPlace<btBoxShape>(reuse, ToBullet(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    shape->setMargin(std::min(shape->getMargin(), 0.25f * std::min({half.x, half.y, half.z})));
    return reuse;
}

}  // namespace engine
