#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
struct PhysicsActor;

// Makes its object (with the colliders on it and on its children) a body.
// Dynamic bodies are moved by the simulation, which writes their pose back to
// the object after every step; kinematic ones follow their object. The centre
// of mass is the object's origin. While the body is disabled or its object
// inactive, the velocity reads zero and the calls that push it do nothing.
class RigidBody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    // A dynamic body of one collider, moved straight to a new place, sweeps its
    // shape along the move at the next step and is held at the first solid it
    // meets on the way (triggers are not swept): a small body moved far between
    // two steps, such as the cannon's ball, cannot pass a thin target untouched.
    bool continuous = false;

    void SetUseGravity(bool enabled);
    void SetKinematic(bool kinematic);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    // An instant change of momentum: the velocity changes by impulse / mass.
    void AddImpulse(Vector3 impulse);
    // Acts for the next physics step only; a point off the centre of mass also
    // sets the body spinning.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint);
    void AddTorqueImpulse(Vector3 torqueImpulse);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Null while the body is not live.
    btRigidBody* Built() const;

    PhysicsWorld* world_ = nullptr;
    PhysicsActor* actor_ = nullptr;
};

}  // namespace engine
