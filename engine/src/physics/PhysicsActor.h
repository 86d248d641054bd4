#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
struct PhysicsActor;

enum class BodyKind { Static, Kinematic, Dynamic };

// One Bullet collision object: one collider, or a compound of several.
struct PhysicsPart {
    PhysicsActor* actor = nullptr;
    std::vector<Collider*> colliders;  // the compound's children, in order
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    // Null when the part is one collider centred on its object, which then
    // uses that collider's shape itself (compounds cost Bullet far more).
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a body's main part
    bool trigger = false;                       // every collider of the part is a trigger
    // The kind of the one collider a part without a compound was made for:
    // a spare part is taken again for a collider of the same kind.
    const std::type_info* colliderKind = nullptr;
    bool forCopies = false;  // a spare kept for copies of templates

    btCollisionShape* Shape() const {
        return compound ? static_cast<btCollisionShape*>(compound.get())
                        : childShapes.front().get();
    }
    Collider* ColliderAt(int childIndex) const {
        return childIndex >= 0 && size_t(childIndex) < colliders.size()
                   ? colliders[size_t(childIndex)]
                   : colliders.front();
    }
};

// A body's pose as Bullet reads and writes it: the centre of mass is the
// object's origin, so there is no offset to apply each time.
struct PoseState : btMotionState {
    explicit PoseState(const btTransform& start) : pose(start) {}
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform& in) override { pose = in; }
    btTransform pose;
};

// What the world holds for a rigid body (with the colliders that belong to
// it) or for one static collider. Built lazily: changes mark it dirty and the
// Bullet objects are remade before the next step or query.
struct PhysicsActor {
    SceneObject* object = nullptr;  // whose pose the actor takes
    RigidBody* body = nullptr;
    BodyKind kind = BodyKind::Static;
    std::vector<Collider*> colliders;
    std::unique_ptr<PoseState> motionState;
    // parts[0]: the body or static object; then the triggers of a body that also
    // has solid colliders (Bullet cannot mix them in one object), each posed
    // from its own collider's object.
    std::vector<std::unique_ptr<PhysicsPart>> parts;
    uint64_t syncedVersion = 0;  // the object's transform version the Bullet pose matches
    // A continuous body's pose after the last step: where the sweep of its
    // next move starts.
    btTransform steppedPose = btTransform::getIdentity();
    Vector3 builtScale;  // the object's scale when the shapes were made
    bool dirty = true;
    bool inWorld = false;
    bool removed = false;
    bool forCopies = false;  // a spare kept for copies of templates
    bool blank = false;      // a spare made ahead, never used

    // Null for a kinematic body built as a plain collision object.
    btRigidBody* RigidBodyObject() const {
        return body && !parts.empty() ? btRigidBody::upcast(parts.front()->object.get()) : nullptr;
    }
};

// The part a Bullet object stands for; null for objects the world did not make.
inline const PhysicsPart* PartOf(const btCollisionObject* object) {
    return static_cast<const PhysicsPart*>(object->getUserPointer());
}
inline const PhysicsPart* PartOf(const btBroadphaseProxy* proxy) {
    return PartOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace engine
