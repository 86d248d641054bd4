#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"
#include "physics/ContactTracker.h"
#include "physics/PhysicsActor.h"
#include "physics/PhysicsSpares.h"

class btCollisionConfiguration;
class btCollisionObject;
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
    // Spare Bullet objects for copies of an object that will be made during play.
    void Prewarm(const SceneObject& prototype, int copies) override;
    // Blank spares for what comes after the load.
    void SceneLoading(Scene& scene) override;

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
    void WakeForAStep(btCollisionObject& object);
    std::unique_ptr<PhysicsPart> MakePart(PhysicsActor& actor, std::span<Collider* const> colliders,
                                          const SceneObject& poseObject, bool rigid);
    void BuildBodyObject(PhysicsActor& actor, PhysicsPart& part, bool mover);
    // Bodies' layers and masks, of every body built so far and of the
    // templates' bodies to come (any body may turn dynamic). A kinematic body
    // none of whose colliders meets them is a mover nothing can push against:
    // a plain collision object, which Bullet steps far more cheaply.
    void NoteBodyLayers(const PhysicsActor& actor);
    void NoteBodyLayers(int layer, LayerMask mask);
    void NoteTemplateBodies(const SceneObject& object, bool inBody);
    bool MeetsABody(const PhysicsActor& actor) const;
    void ClaimColliders(SceneObject& object, RigidBody& body);
    void RemoveActor(PhysicsActor& actor);
    // A spare actor or a new one, for `object` (for its body, or a static collider).
    PhysicsActor& AddActor(SceneObject& object, bool body);
    // Past the frame of the last scene load: blank spares may be taken.
    bool AfterLoad() const;
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    RigidBody* FindBodyFor(const Collider& collider) const;
    void WriteBackDynamicPoses();
    // Holds each continuous body moved since the last step at the first solid
    // on its way from where that step left it.
    void SweepContinuousMoves();
    void Sweep(PhysicsActor& actor, btRigidBody& rigid);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<PhysicsActor>> actors_;  // in registration order
    PhysicsSpares spares_;
    // By packed id; a flat list, so that registering allocates nothing.
    std::vector<std::pair<uint64_t, Collider*>> liveColliders_;
    // Scratch lists of a rebuild or a removal.
    std::vector<Collider*> solids_, triggers_, orphans_;
    std::vector<btCollisionObject*> wokenStatics_;  // made or moved since the last step
    ContactTracker contacts_;
    uint32_t bodyLayers_ = 0, bodyMasks_ = 0;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    double bulletStepSeconds_ = 0.0;
    unsigned long long loadFrame_ = 0;  // the frame of the last scene load
    bool aabbsStale_ = false;
};

}  // namespace engine
