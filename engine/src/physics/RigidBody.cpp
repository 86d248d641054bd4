/*
 * Carries a body component's settings and pushes over to its Bullet object. Enabling registers the
 * component with the physics world and disabling removes it. The methods in between fetch the
 * object through Built() on each call, since a rebuild may replace it; without one, velocities
 * read as zero and pushes are dropped.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/content/ComponentRegistry.h"
#include "physics/BulletConvert.h"
#include "physics/PhysicsWorld.h"

namespace engine {

PD_COMPONENT(RigidBody,
             "Makes its object, with the colliders on it and its children, a physics body.") {
    fields.Add("mass", &RigidBody::mass);
    fields.Add("useGravity", &RigidBody::useGravity);
    fields.Add("isKinematic", &RigidBody::isKinematic);
    fields.Add("continuous", &RigidBody::continuous);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

btRigidBody* RigidBody::Built() const {
    return world_ ? world_->BuiltBody(*this) : nullptr;
}

void RigidBody::SetUseGravity(bool enabled) {
    // Stored before Built() is called, so the choice is kept even when there is no Bullet object
    // to change.
    useGravity = enabled;
    btRigidBody* body = Built();
    if (!body) return;
    if (enabled) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBullet(world_->Gravity()));
        body->activate(true);
    } else {
        // The flag keeps a later change of the world's gravity from reaching this body; the
        // acceleration it already carries has to be zeroed separately.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

void RigidBody::SetKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    if (world_ && actor_) world_->MarkDirty(*actor_);
}

Vector3 RigidBody::Velocity() const {
    const btRigidBody* body = Built();
    return body ? FromBullet(body->getLinearVelocity()) : Vector3{};
}

void RigidBody::SetVelocity(Vector3 velocity) {
    if (btRigidBody* body = Built()) {
        body->setLinearVelocity(ToBullet(velocity));
        body->activate(true);
    }
}

Vector3 RigidBody::AngularVelocity() const {
    const btRigidBody* body = Built();
    return body ? FromBullet(body->getAngularVelocity()) : Vector3{};
}

void RigidBody::AddImpulse(Vector3 impulse) {
    if (btRigidBody* body = Built()) {
        body->activate(true);
        body->applyCentralImpulse(ToBullet(impulse));
    }
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPoint) {
    if (btRigidBody* body = Built()) {
        body->activate(true);
        // Bullet wants the arm from the centre of mass, not a world point: centre (1,0,0) and
        // point (3,0,0) give (2,0,0), so force (0,5,0) adds torque (0,0,10).
        body->applyForce(ToBullet(force), ToBullet(worldPoint) - body->getCenterOfMassPosition());
    }
}

void RigidBody::AddTorqueImpulse(Vector3 torqueImpulse) {
    if (btRigidBody* body = Built()) {
        body->activate(true);
        body->applyTorqueImpulse(ToBullet(torqueImpulse));
    }
}

}  // namespace engine
