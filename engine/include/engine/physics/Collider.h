#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;
struct PhysicsActor;

// A shape in the physics world. It belongs to the nearest RigidBody on its
// object or an ancestor; without one it is static and follows its object when
// game code moves it. Enabling adds it to the world, disabling removes it.
class Collider : public Component {
public:
    Vector3 center;  // offset in the object's own (scaled) space
    bool isTrigger = false;
    // The layers this collider meets; its own layer is its object's. Two
    // colliders meet only when each one's mask holds the other's layer, so a
    // narrow mask on one side keeps a pair apart, whatever the other's says.
    LayerMask collisionMask;

    // Whether the masks let this collider and `other` meet.
    bool Meets(const Collider& other) const;

    void SetTrigger(bool trigger);
    // The body this collider belongs to, if any.
    RigidBody* AttachedRigidBody() const { return attachedBody_; }

    void OnEnable() override;
    void OnDisable() override;

    // A Bullet shape of this collider's size, scaled by `scale`: made in the
    // place of `reuse` when that is a shape of the same kind (a body changed in
    // place allocates nothing), otherwise new.
    virtual std::unique_ptr<btCollisionShape> MakeShape(
        Vector3 scale, std::unique_ptr<btCollisionShape> reuse = nullptr) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    RigidBody* attachedBody_ = nullptr;
    PhysicsActor* actor_ = nullptr;  // the collision object it is part of
};

}  // namespace engine
