#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "physics/PhysicsActor.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class RigidBody;

// The engine's one Bullet world. Colliders and bodies register themselves
// while they are live; the world keeps Bullet's objects in step with the scene
// objects (directly moved objects are followed before each step, dynamic bodies
// write their pose back after it) and hands the contacts that began in a step
// to the behaviours once the step is over.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The world of the current engine.
    static PhysicsWorld& Current();

    void PhysicsStep(float stepSeconds) override;

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, bool hitTriggers);

    // Registration, called by the components from their lifecycle hooks.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    // The Bullet objects of the actor are remade before they are next used.
    void MarkDirty(PhysicsActor& actor) { actor.dirty = true; }
    // The body's Bullet object, remade first if it is out of date; null while
    // the body is not live.
    btRigidBody* BuiltBody(const RigidBody& body);
    // A collider that is live with this world, possibly already marked for
    // destruction; null once it has been disabled or freed.
    Collider* FindLiveCollider(ObjectId id) const;

    // Seconds spent inside Bullet's own step so far, to tell our share of a
    // step from Bullet's.
    double BulletStepSeconds() const { return bulletStepSeconds_; }

private:
    void Sync();
    void SyncPose(PhysicsActor& actor);
    void Rebuild(PhysicsActor& actor);
    void TakeOutOfWorld(PhysicsActor& actor);
    std::unique_ptr<PhysicsPart> MakePart(PhysicsActor& actor,
                                          const std::vector<Collider*>& colliders,
                                          const SceneObject& poseObject);
    void BuildBodyObject(PhysicsActor& actor, PhysicsPart& part);
    void ClaimColliders(SceneObject& object, RigidBody& body);
    void RemoveActor(PhysicsActor& actor);
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    RigidBody* FindBodyFor(const Collider& collider) const;
    void WriteBackDynamicPoses();

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<PhysicsActor>> actors_;  // in registration order
    std::unordered_map<uint64_t, Collider*> liveColliders_;
    ContactTracker contacts_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    double bulletStepSeconds_ = 0.0;
    bool aabbsStale_ = false;
};

}  // namespace engine
