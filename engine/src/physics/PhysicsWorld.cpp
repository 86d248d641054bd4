/*
 * Keeps a Bullet world in step with the scene. Bodies and colliders are gathered into actors;
 * attaching or detaching marks an actor dirty, and Sync then remakes its Bullet objects, or copies
 * over the pose of an object that moved, before each step or ray. A step runs Sync, the sweep of
 * continuous bodies, Bullet itself, the write-back of poses and the contact tracker, in that
 * order. Bullet's callbacks get from a collision object to its part through the user pointer that
 * Rebuild sets. Parts and actors are recycled through the spares, so they must leave the Bullet
 * world before they are handed over.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include "engine/Engine.h"
#include "engine/core/Assert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "physics/BulletConvert.h"
#include "physics/BulletMemory.h"
#include "physics/InPlace.h"

namespace engine {

PD_REGISTER_ENGINE_SYSTEM(PhysicsWorld, 10);

namespace {

constexpr float kMinimumMass = 1e-4f;  // a dynamic body with no mass would divide by zero
constexpr int kAllGroups = -1;         // the pair filter below decides who meets whom
// Sweep and prune: objects moved a little every step (runners, stacked boxes)
// only swap a few ends in its sorted lists, where a tree would take each one
// out and put it back. It needs the world's bounds and a cap on its objects;
// rays go through every object's box (worlds here are small).
constexpr float kWorldExtent = 1e5f;
constexpr unsigned kMaxBroadphaseObjects = 65535;

// Static parts never meet each other; kinematic parts meet static and
// kinematic ones only when a trigger is involved; dynamic parts meet all;
// and always only when some collider of each side lets the other in.
bool ShouldMeet(const PhysicsPart& a, const PhysicsPart& b) {
    // A body's solid part and its trigger followers share one actor and overlap all the time, so
    // pairs within an actor are refused first.
    if (a.actor == b.actor) return false;
    const BodyKind kindA = a.actor->kind, kindB = b.actor->kind;
    // A kinematic solid and a static trigger meet, as do a kinematic trigger and a kinematic
    // solid; a kinematic solid and a static solid do not, nor does a static trigger with a static
    // solid.
    const bool kindsMeet =
        kindA == BodyKind::Dynamic || kindB == BodyKind::Dynamic ||
        (!(kindA == BodyKind::Static && kindB == BodyKind::Static) && (a.trigger || b.trigger));
    if (!kindsMeet) return false;
    // One pair of colliders that may meet is enough to let two whole compounds through, so passing
    // this test does not mean that every child may meet every other.
    for (const Collider* colliderA : a.colliders)
        for (const Collider* colliderB : b.colliders)
            if (colliderA->Meets(*colliderB)) return true;
    return false;
}

// Bullet's dispatcher, except that trigger pairs already touching skip the
// contact search: nothing can begin for them again until their boxes part.
struct Dispatcher : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* configuration, const ContactTracker& contacts)
        : btCollisionDispatcher(configuration), tracker(contacts) {
        // Bullet stores the near callback as a plain function pointer, so NearPair is static and
        // reaches the tracker through the dispatcher it is handed. Its downcast holds because this
        // constructor is what installs it.
        setNearCallback(&NearPair);
    }

    static void NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
        const PhysicsPart* a = PartOf(pair.m_pProxy0);
        const PhysicsPart* b = PartOf(pair.m_pProxy1);
        // The broadphase works with quantised bounds and can still list a pair whose exact boxes
        // have parted, so the exact boxes are compared too. Without that test a trigger pair would
        // count as touching for longer than its boxes really overlap. Whatever fails one of the
        // conditions takes Bullet's normal path.
        if (a && b && (a->trigger || b->trigger) &&
            TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                 pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax) &&
            static_cast<Dispatcher&>(dispatcher).tracker.Touching(pair, *a, *b))
            return;
        defaultNearCallback(pair, dispatcher, info);
    }

    const ContactTracker& tracker;
};

// Bullet's solver with room for a busy level's bodies and contacts from the
// start: its work lists then never grow during a race.
struct Solver : btSequentialImpulseConstraintSolver {
    Solver() {
        m_tmpSolverBodyPool.reserve(512);
        m_tmpSolverContactConstraintPool.reserve(1024);
        m_tmpSolverContactFrictionConstraintPool.reserve(2048);
        m_tmpSolverContactRollingFrictionConstraintPool.reserve(256);
        m_orderTmpConstraintPool.reserve(1024);
        m_orderFrictionConstraintPool.reserve(2048);
    }
};

// Bullet's list of overlapping pairs, and its hash, grow when more pairs
// overlap than ever before: grown here to a busy level's size instead, with
// pairs of stand-in proxies added and taken out again.
void GrowPairList(btOverlappingPairCache& pairs, btDispatcher& dispatcher) {
    // Each proxy is paired with every later one: 64 * 63 / 2 = 2016.
    constexpr int kProxies = 64;  // 2016 pairs
    btBroadphaseProxy proxies[kProxies];
    for (int i = 0; i < kProxies; ++i) {
        // The pair cache hashes and orders pairs by these ids, so they have to differ for the
        // pairs to be distinct. Group and mask are all ones because Bullet's default filter, in
        // force at this point, would otherwise turn the pairs down.
        proxies[i].m_uniqueId = i + 1;
        proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
    }
    for (int i = 0; i < kProxies; ++i)
        for (int j = i + 1; j < kProxies; ++j) pairs.addOverlappingPair(&proxies[i], &proxies[j]);
    // The proxies live on this function's stack, so every pair must be out of the cache before it
    // returns. The capacity gained stays.
    for (int i = 0; i < kProxies; ++i)
        for (int j = i + 1; j < kProxies; ++j)
            pairs.removeOverlappingPair(&proxies[i], &proxies[j], &dispatcher);
}

// Installed on the pair cache, so a pair that may not meet is refused before it is listed and
// costs nothing in the contact search. A proxy whose object has no part yet is refused as well,
// which is why Rebuild sets the user pointer before adding an object.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const PhysicsPart* a = PartOf(proxy0);
        const PhysicsPart* b = PartOf(proxy1);
        return a && b && ShouldMeet(*a, *b);
    }
};

// The first solid on a sweep that the swept part meets.
struct SolidSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweepCallback(const PhysicsPart& swept, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), part(swept) {}

    // Replaces Bullet's group and mask test. ShouldMeet also turns down parts of the swept body's
    // own actor, which would otherwise stop the sweep where it starts.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsPart* other = PartOf(proxy);
        return other && !other->trigger && ShouldMeet(part, *other);
    }

    const PhysicsPart& part;
};

// The closest hit on a collider of the asked layers.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    // Drops whole parts early; layers are judged later for each hit, because the children of one
    // compound can sit on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsPart* part = PartOf(proxy);
        return part && (hitTriggers || !part->trigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const PhysicsPart* part = PartOf(result.m_collisionObject);
        // For a compound Bullet passes the child's index in m_triangleIndex. A plain shape gives
        // no shape info, hence 0, and ColliderAt falls back to the first collider for an index out
        // of range.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* collider = part->ColliderAt(child);
        const int layer = collider->Owner()->Layer();
        // Layer 3 is tested against bit 8 of the mask. The range check comes first because
        // shifting a 32-bit value by 32 or more is undefined; a collider on a layer outside 0 to
        // 31 is not hit.
        const bool onLayer = layer >= 0 && layer < 32 && (layerMask & (1u << unsigned(layer)));
        // Returning the closest fraction so far, unchanged, leaves the ray at its length, so a
        // refused collider does not hide one behind it. The fraction test keeps hitCollider
        // matched to the hit that the base class records.
        if (!onLayer || (collider->isTrigger && !hitTriggers) ||
            result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        hitCollider = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    uint32_t layerMask;
    bool hitTriggers;
    Collider* hitCollider = nullptr;
};

}  // namespace

// The Bullet world is built last in the list because it takes the dispatcher, broadphase, solver
// and configuration by raw pointer; they must outlive it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : EngineSystem(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), contacts_)),
      broadphase_(std::make_unique<bt32BitAxisSweep3>(
          btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
          btVector3(kWorldExtent, kWorldExtent, kWorldExtent), kMaxBroadphaseObjects, nullptr,
          true)),
      solver_(std::make_unique<Solver>()),
      pairFilter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    UseRecycledBulletMemory();  // in place from the start; named here so it is linked in
    world_->getSimulationIslandManager()->getUnionFind().allocate(1024);
    GrowPairList(*world_->getPairCache(), *dispatcher_);
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Directly moved objects update their own boxes; the step does the active ones.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBullet(gravity_));
    actors_.reserve(1024);
    liveColliders_.reserve(1024);
    wokenStatics_.reserve(1024);
}

// Remembers the frame of the load. While the frame count still equals it, AfterLoad is false and
// the blank spares added here are held back.
void PhysicsWorld::SceneLoading(Scene&) {
    loadFrame_ = engine_.Time().frameCount;
    spares_.AddBlanks();
}

// Objects leave the Bullet world while it still exists. Then the pointers back from bodies and
// colliders are cleared, so that components which outlive this system do not reach into freed
// actors.
PhysicsWorld::~PhysicsWorld() {
    for (const auto& actor : actors_) TakeOutOfWorld(*actor);
    for (const auto& actor : actors_) {
        if (actor->body) actor->body->actor_ = nullptr;
        for (Collider* collider : actor->colliders) collider->actor_ = nullptr;
    }
    for (const auto& [key, collider] : liveColliders_) collider->world_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    PhysicsWorld* world = Engine::Current().GetSystem<PhysicsWorld>();
    PD_ASSERT(world != nullptr);
    return *world;
}

// The order matters. Sync brings in what game code moved, so the sweep sees the new poses and can
// shorten them before Bullet steps. Poses are written back before contacts are delivered, so
// handlers find objects where this step left them. Delivery comes last because handlers may change
// the scene.
void PhysicsWorld::PhysicsStep(float stepSeconds) {
    Sync();
    SweepContinuousMoves();
    const auto bulletStart = std::chrono::steady_clock::now();
    // No sub-steps: the engine already runs whole fixed steps.
    world_->stepSimulation(stepSeconds, 0, stepSeconds);
    // Statics woken for this step have now been tested against sleeping neighbours and go back to
    // sleep, or each later step would update their boxes again. The list is emptied so that each
    // one is awake for a single step.
    for (btCollisionObject* object : wokenStatics_) object->forceActivationState(ISLAND_SLEEPING);
    wokenStatics_.clear();
    bulletStepSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletStart).count();
    // Bullet updates the boxes before it moves the bodies, so after a step they lag behind the
    // poses. Raycast and SweepContinuousMoves refresh them when they need them.
    aabbsStale_ = true;
    WriteBackDynamicPoses();
    contacts_.Collect(*world_->getPairCache());
    contacts_.Deliver(*this);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    // Bodies with their own gravity switched off keep it off (Bullet skips them).
    world_->setGravity(ToBullet(gravity));
    for (const auto& actor : actors_)
        if (btRigidBody* body = actor->RigidBodyObject();
            body && actor->inWorld && actor->body->useGravity)
            body->activate();
}

// Returns false and leaves `hit` untouched for a zero direction, a distance that is zero, negative
// or NaN, or a ray that meets nothing. The direction need not be of unit length.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers) {
    const Vector3 unit = direction.Normalized();
    if (unit.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    // Sync comes before the stale check because it can set the flag itself: a moved kinematic body
    // leaves its box to be updated later.
    Sync();
    if (aabbsStale_) {
        world_->updateAabbs();
        aabbsStale_ = false;
    }
    float length = maxDistance;
    if (!std::isfinite(length)) {
        // An unlimited ray ends just past the far side of everything in the world.
        btVector3 low(0, 0, 0), high(0, 0, 0);
        const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
            // Starts from the first object's box, not from zero, so that a world far from the
            // origin does not stretch the bounds back to it.
            if (i == 0) {
                low = proxy->m_aabbMin;
                high = proxy->m_aabbMax;
            } else {
                low.setMin(proxy->m_aabbMin);
                high.setMax(proxy->m_aabbMax);
            }
        }
        const Vector3 lo = FromBullet(low), hi = FromBullet(high);
        // Takes the farther side on each axis, then the diagonal. From the origin, with bounds of
        // -10 to 30 in x, 0 to 4 in y and 0 in z, this gives (30, 4, 0), so the length is about
        // 30.3 + 1 = 31.3. That reaches past the bounds in whatever direction the ray points.
        const Vector3 farthest{std::max(std::abs(origin.x - lo.x), std::abs(origin.x - hi.x)),
                               std::max(std::abs(origin.y - lo.y), std::abs(origin.y - hi.y)),
                               std::max(std::abs(origin.z - lo.z), std::abs(origin.z - hi.z))};
        length = farthest.Magnitude() + 1.0f;
    }
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * length);
    LayerRayCallback callback(from, to, layerMask, hitTriggers);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hitCollider) return false;
    Collider* collider = callback.hitCollider;
    hit.collider = collider;
    // A collider that belongs to a body reports the body's object, which can be a parent of the
    // collider's own.
    hit.object =
        collider->AttachedRigidBody() ? collider->AttachedRigidBody()->Owner() : collider->Owner();
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = FromBullet(callback.m_hitNormalWorld).Normalized();
    // The fraction is of the ray actually cast, so it is scaled by `length`, not by maxDistance,
    // which may be infinite. A fraction of 0.25 on a ray of 20 is a distance of 5.
    hit.distance = callback.m_closestHitFraction * length;
    return true;
}

namespace {
// Binary search for the first entry whose key is not below `key`. The list must stay sorted by
// key; AddCollider keeps it so by inserting at the place found here. The caller still has to check
// that the entry there has the wanted key.
template <class List>
auto LowerBound(List& list, uint64_t key) {
    return std::lower_bound(list.begin(), list.end(), key, [](const auto& entry, uint64_t wanted) {
        return entry.first < wanted;
    });
}
}  // namespace

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.world_ = this;
    const uint64_t key = collider.Id().Packed();
    const auto at = LowerBound(liveColliders_, key);
    // An id already listed has its pointer replaced, so there is at most one entry for each id.
    if (at != liveColliders_.end() && at->first == key)
        at->second = &collider;
    else
        liveColliders_.insert(at, {key, &collider});
    AttachCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    DetachCollider(collider);
    const auto at = LowerBound(liveColliders_, collider.Id().Packed());
    // The pointer is compared as well as the place, so that removing one collider does not drop
    // another that is listed under the same id.
    if (at != liveColliders_.end() && at->second == &collider) liveColliders_.erase(at);
    collider.world_ = nullptr;
}

Collider* PhysicsWorld::FindLiveCollider(ObjectId id) const {
    const auto at = LowerBound(liveColliders_, id.Packed());
    return at != liveColliders_.end() && at->first == id.Packed() ? at->second : nullptr;
}

// The actor may be a used one from the spares, so its state is reset here by hand; a new field of
// PhysicsActor that must not carry over needs a line here or in Rebuild. The motion state is kept
// for reuse. The reference returned stays valid when actors_ grows, since the vector holds
// pointers.
PhysicsActor& PhysicsWorld::AddActor(SceneObject& object, bool body) {
    std::unique_ptr<PhysicsActor> actor =
        spares_.TakeActor(object.IsTemplateCopy(), body, AfterLoad());
    if (!actor) actor = std::make_unique<PhysicsActor>();
    actor->object = &object;
    actor->blank = false;
    actor->body = nullptr;
    actor->kind = BodyKind::Static;
    actor->colliders.clear();
    actor->syncedVersion = 0;
    actor->dirty = true;
    actor->inWorld = false;
    actor->removed = false;
    actors_.push_back(std::move(actor));
    return *actors_.back();
}

void PhysicsWorld::AddBody(RigidBody& body) {
    body.world_ = this;
    PhysicsActor& actor = AddActor(*body.Owner(), true);
    actor.body = &body;
    // Must be set before the colliders are claimed: FindBodyFor passes over bodies without an
    // actor, so none would be found to belong to this one.
    body.actor_ = &actor;
    ClaimColliders(*body.Owner(), body);
}

// Moves colliders on the object and below it over to a newly added body, from static actors of
// their own or from a body higher up. Colliders this world does not hold yet are skipped; they
// look for their body when they are added.
void PhysicsWorld::ClaimColliders(SceneObject& object, RigidBody& body) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
        auto* collider = dynamic_cast<Collider*>(object.Components()[i].get());
        if (!collider || collider->world_ != this || collider->attachedBody_ == &body) continue;
        // A child with a body of its own keeps its colliders, since the nearest body going up the
        // hierarchy wins.
        if (FindBodyFor(*collider) != &body) continue;
        DetachCollider(*collider);
        AttachCollider(*collider);
    }
    for (SceneObject* child : object.Children()) ClaimColliders(*child, body);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    PhysicsActor* actor = body.actor_;
    if (!actor) return;
    // The list is copied first because RemoveActor may free the actor or put it among the spares,
    // from where AttachCollider can take it again and clear its colliders.
    orphans_.assign(actor->colliders.begin(), actor->colliders.end());
    // Cleared before the colliders are attached again, so that FindBodyFor no longer finds this
    // body. They go to the next body up the hierarchy or become static.
    body.actor_ = nullptr;
    RemoveActor(*actor);
    for (Collider* collider : orphans_) {
        collider->actor_ = nullptr;
        AttachCollider(*collider);
    }
    body.world_ = nullptr;
}

// Builds a dirty actor at once, so a caller can reach the Bullet body before the next step. Null
// when the body has no actor, when its object is destroyed, or when it was built as a plain
// collision object.
btRigidBody* PhysicsWorld::BuiltBody(const RigidBody& body) {
    PhysicsActor* actor = body.actor_;
    if (!actor || actor->object->IsDestroyed()) return nullptr;
    if (actor->dirty) Rebuild(*actor);
    return actor->RigidBodyObject();
}

// Walks from the collider's own object to the root and returns the first body that has an actor.
RigidBody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const SceneObject* object = collider.Owner(); object; object = object->Parent())
        for (const auto& component : object->Components())
            if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->actor_)
                return body;
    return nullptr;
}

void PhysicsWorld::AttachCollider(Collider& collider) {
    RigidBody* body = FindBodyFor(collider);
    collider.attachedBody_ = body;
    PhysicsActor* actor = body ? body->actor_ : nullptr;
    // Without a body each collider gets a static actor to itself, even when several sit on one
    // object. DetachCollider relies on this when it removes the whole actor.
    if (!actor) actor = &AddActor(*collider.Owner(), false);
    actor->colliders.push_back(&collider);
    actor->dirty = true;
    collider.actor_ = actor;
}

void PhysicsWorld::DetachCollider(Collider& collider) {
    PhysicsActor* actor = collider.actor_;
    collider.actor_ = nullptr;
    collider.attachedBody_ = nullptr;
    if (!actor) return;
    std::erase(actor->colliders, &collider);
    if (!actor->body) {
        RemoveActor(*actor);
        return;
    }
    // Out of the world until it is remade: its shapes still name the collider.
    TakeOutOfWorld(*actor);
    actor->dirty = true;
}

// Bullet holds raw pointers to the parts' objects, so they leave the world before the parts are
// given away to be rebuilt in place or freed. The scene object must still exist, as it is asked
// whether it is a template copy.
void PhysicsWorld::RemoveActor(PhysicsActor& actor) {
    TakeOutOfWorld(actor);
    for (auto& part : actor.parts)
        spares_.GivePart(std::move(part), actor.object->IsTemplateCopy());
    actor.parts.clear();
    const auto held = std::find_if(actors_.begin(), actors_.end(),
                                   [&](const auto& entry) { return entry.get() == &actor; });
    if (held == actors_.end()) return;
    // Read before the actor is moved into the spares, which free it when they are full; `actor`
    // must not be used after that.
    const bool forCopies = actor.object->IsTemplateCopy();
    std::unique_ptr<PhysicsActor> removed = std::move(*held);
    actors_.erase(held);
    spares_.GiveActor(std::move(removed), forCopies);
}

bool PhysicsWorld::AfterLoad() const {
    return engine_.Time().frameCount != loadFrame_;
}

void PhysicsWorld::Prewarm(const SceneObject& prototype, int copies) {
    const RigidBody* body = prototype.GetComponent<RigidBody>();
    const Collider* only = nullptr;
    int count = 0;
    for (const auto& component : prototype.Components())
        if (const auto* collider = dynamic_cast<const Collider*>(component.get()))
            only = collider, ++count;
    // Done before the early return, so the layers of templates that get no spares count too.
    // Movers built from now on then allow for the copies and need no rebuild when the first one
    // appears.
    NoteTemplateBodies(prototype, false);
    // The count is tested first, as `only` is null when there is no collider. An off-centre
    // collider would need a compound, and GivePart does not keep those.
    if (count != 1 || only->center != Vector3::Zero()) return;  // only single-shape parts are kept
    spares_.MakeForCopies(*only, prototype.LossyScale(), body != nullptr, copies);
}

void PhysicsWorld::TakeOutOfWorld(PhysicsActor& actor) {
    if (!actor.inWorld) return;
    for (const auto& part : actor.parts) {
        world_->removeCollisionObject(part->object.get());
        // The object may be freed or remade before the next step, and PhysicsStep would then put a
        // dangling pointer to sleep.
        std::erase(wokenStatics_, part->object.get());
    }
    actor.inWorld = false;
}

void PhysicsWorld::WakeForAStep(btCollisionObject& object) {
    // Statics sleep, as Bullet's own static bodies do, so that the step leaves
    // their boxes alone; one just made or moved stays awake for the next step,
    // so that it still finds sleeping bodies it now touches.
    object.forceActivationState(ACTIVE_TAG);
    // A static moved several times between two steps is listed once.
    if (std::find(wokenStatics_.begin(), wokenStatics_.end(), &object) == wokenStatics_.end())
        wokenStatics_.push_back(&object);
}

void PhysicsWorld::Sync() {
    // The layers of bodies about to be built count before any mover is built.
    for (const auto& held : actors_)
        if (held->dirty && held->body) NoteBodyLayers(*held);
    for (const auto& held : actors_) {
        PhysicsActor& actor = *held;
        if (actor.object->IsDestroyed()) {
            TakeOutOfWorld(actor);  // its colliders leave at the end of the frame
            continue;
        }
        if (actor.dirty)
            Rebuild(actor);
        else
            SyncPose(actor);
    }
}

void PhysicsWorld::SyncPose(PhysicsActor& actor) {
    // Followers are posed on every call, without a version check: the version below belongs to the
    // actor's object, while a trigger may sit on a child that moves by itself.
    for (size_t i = 1; i < actor.parts.size(); ++i) {
        btCollisionObject* follower = actor.parts[i]->object.get();
        follower->setWorldTransform(WorldPose(*actor.parts[i]->colliders.front()->Owner()));
        world_->updateSingleAabb(follower);
    }
    const uint64_t version = actor.object->TransformVersion();
    // An equal version means that Bullet already has this pose. WriteBackDynamicPoses records the
    // version after its own writes, so a pose that came from Bullet is not sent back as a
    // teleport.
    if (version == actor.syncedVersion || actor.parts.empty()) return;
    // Scale is built into the shapes and a Bullet transform cannot carry it, so a new scale means
    // new shapes.
    if (!(actor.object->LossyScale() == actor.builtScale)) {
        Rebuild(actor);
        return;
    }
    actor.syncedVersion = version;
    const btTransform pose = WorldPose(*actor.object);
    btCollisionObject* object = actor.parts.front()->object.get();
    object->setWorldTransform(pose);
    if (actor.RigidBodyObject()) {
        // A kinematic body takes its next pose from the motion state, and Bullet
        // derives its velocity from the move; a dynamic body is teleported.
        actor.motionState->setWorldTransform(pose);
        if (actor.kind == BodyKind::Dynamic) {
            // Bullet writes motion states from the interpolation pose, so it has to jump along
            // with the body. The body is woken because a sleeping one would stay hanging at its
            // new place.
            object->setInterpolationWorldTransform(pose);
            object->activate(true);
        }
    }
    // The step updates a kinematic body's box itself (it is always awake), so
    // doing it here too would move it in the broadphase tree twice.
    if (actor.kind == BodyKind::Kinematic)
        aabbsStale_ = true;
    else
        world_->updateSingleAabb(object);
    if (actor.kind == BodyKind::Static) WakeForAStep(*object);
}

// Makes the shapes of one Bullet object, with poses relative to `poseObject`; the caller makes the
// object itself. A lone centred collider needs no offset, so its shape is used directly; anything
// else, no colliders included, becomes a compound.
std::unique_ptr<PhysicsPart> PhysicsWorld::MakePart(PhysicsActor& actor,
                                                    std::span<Collider* const> colliders,
                                                    const SceneObject& poseObject, bool rigid) {
    const bool alone = colliders.size() == 1 && colliders.front()->Owner() == &poseObject &&
                       colliders.front()->center == Vector3::Zero();
    // A lone collider takes a spare part of its kind: its shape and Bullet
    // object are made again in their places.
    std::unique_ptr<PhysicsPart> part;
    if (alone) {
        const Collider& lone = *colliders.front();
        part = spares_.TakePart(typeid(lone), lone.Owner()->IsTemplateCopy(), rigid, AfterLoad());
    }
    if (!part) part = std::make_unique<PhysicsPart>();
    part->actor = &actor;
    part->colliders.assign(colliders.begin(), colliders.end());
    // Starts as false for an empty list, so a body without colliders does not count as a trigger.
    part->trigger = !colliders.empty();
    // For a spare of the same kind this keeps the old shape in slot 0, which is then handed to
    // MakeShape for reuse; new slots start as null.
    part->childShapes.resize(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* collider = colliders[i];
        part->childShapes[i] =
            collider->MakeShape(collider->Owner()->LossyScale(), std::move(part->childShapes[i]));
        part->trigger = part->trigger && collider->isTrigger;
    }
    if (alone) {
        const Collider& lone = *colliders.front();
        part->colliderKind = &typeid(lone);
        return part;
    }
    // The argument asks Bullet for a bounding tree over the children: five or more get one, four
    // or fewer are tested one by one. colliderKind stays null for a compound, so GivePart lets it
    // go.
    part->compound = std::make_unique<btCompoundShape>(colliders.size() > 4);
    // Turns world poses into poses relative to the object. With the object unrotated at (10, 0,
    // 0), a collider centred at (12, 1, 0) becomes a child at (2, 1, 0).
    const btTransform toLocal = WorldPose(poseObject).inverse();
    for (size_t i = 0; i < colliders.size(); ++i) {
        const SceneObject& owner = *colliders[i]->Owner();
        const btTransform world(ToBullet(owner.Rotation()),
                                ToBullet(owner.TransformPoint(colliders[i]->center)));
        part->compound->addChildShape(toLocal * world, part->childShapes[i].get());
    }
    return part;
}

void PhysicsWorld::BuildBodyObject(PhysicsActor& actor, PhysicsPart& part, bool mover) {
    if (mover) {
        MakeInPlace<btCollisionObject>(part.object);
        part.object->setCollisionShape(part.Shape());
        part.object->setWorldTransform(WorldPose(*actor.object));
        part.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Kept awake for good, since a mover changes place from outside the simulation and must
        // still be tested against sleeping triggers and bodies.
        part.object->setActivationState(DISABLE_DEACTIVATION);
        return;
    }
    const RigidBody& body = *actor.body;
    const bool kinematic = actor.kind == BodyKind::Kinematic;
    const float mass = kinematic ? 0.0f : std::max(body.mass, kMinimumMass);
    btVector3 inertia(0, 0, 0);
    // Bullet reads zero inertia on an axis as no turning about it. A body without colliders has no
    // shape to compute from, so it gets a tenth of its mass on each axis: 0.2 for a mass of 2. A
    // kinematic body keeps zero mass and inertia, as forces do not move it.
    if (!kinematic) {
        if (part.childShapes.size() == 1)
            part.childShapes.front()->calculateLocalInertia(mass, inertia);
        else if (!part.childShapes.empty())
            part.compound->calculateLocalInertia(mass, inertia);
        else
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    }
    // The pose must be right before the body is made, because btRigidBody's constructor reads its
    // start pose from the motion state. A recycled actor brings its old motion state, which is
    // overwritten here.
    if (actor.motionState)
        actor.motionState->pose = WorldPose(*actor.object);
    else
        actor.motionState = std::make_unique<PoseState>(WorldPose(*actor.object));
    btRigidBody::btRigidBodyConstructionInfo info(mass, actor.motionState.get(), part.Shape(),
                                                  inertia);
    btRigidBody* rigid = MakeInPlace<btRigidBody>(part.object, info);
    if (kinematic) {
        rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    // Set before the body joins the world, because addRigidBody gives the world's gravity to each
    // dynamic body that lacks this flag.
    if (!body.useGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void PhysicsWorld::Rebuild(PhysicsActor& actor) {
    const BodyKind oldKind = actor.kind;
    btVector3 linear(0, 0, 0), angular(0, 0, 0), force(0, 0, 0), torque(0, 0, 0);
    // Read before the parts are given away and the kind is changed. Forces applied since the last
    // step are saved along with the velocities, so that a change of shape or setting between steps
    // does not lose them.
    if (btRigidBody* old = actor.RigidBodyObject(); old && oldKind == BodyKind::Dynamic) {
        linear = old->getLinearVelocity();
        angular = old->getAngularVelocity();
        force = old->getTotalForce();
        torque = old->getTotalTorque();
    }
    TakeOutOfWorld(actor);
    // These parts go to the end of the spares, which are searched from the end, so MakePart often
    // gets the same part back and remakes it in place.
    for (auto& part : actor.parts)
        spares_.GivePart(std::move(part), actor.object->IsTemplateCopy());
    actor.parts.clear();
    actor.dirty = false;
    actor.kind = !actor.body               ? BodyKind::Static
                 : actor.body->isKinematic ? BodyKind::Kinematic
                                           : BodyKind::Dynamic;
    // The new objects are built at the current pose, so the next SyncPose has nothing to do. The
    // sweep's start is set here too, so a rebuilt body is not swept from where it was before.
    actor.syncedVersion = actor.object->TransformVersion();
    actor.steppedPose = WorldPose(*actor.object);
    actor.builtScale = actor.object->LossyScale();

    solids_.clear();
    triggers_.clear();
    for (Collider* collider : actor.colliders)
        (collider->isTrigger ? triggers_ : solids_).push_back(collider);
    // Bullet has no per-child trigger flag: a body's triggers ride along as
    // separate objects when it also has solid colliders.
    const bool splitTriggers = actor.body && !solids_.empty() && !triggers_.empty();
    // The actor's own layers are noted before MeetsABody is asked, so they count in its answer as
    // well. It is out of the world at this point, so NoteBodyLayers does not mark it dirty again.
    if (actor.body) NoteBodyLayers(actor);
    // A kinematic body that can meet no body known so far becomes a plain collision object instead
    // of a rigid body. NoteBodyLayers marks it dirty if a body it may meet turns up later.
    const bool mover = actor.kind == BodyKind::Kinematic && !MeetsABody(actor);
    actor.parts.push_back(MakePart(actor, splitTriggers ? solids_ : actor.colliders, *actor.object,
                                   actor.body != nullptr && !mover));
    PhysicsPart& main = *actor.parts.front();
    if (actor.body) {
        BuildBodyObject(actor, main, mover);
    } else {
        MakeInPlace<btCollisionObject>(main.object);
        main.object->setCollisionShape(main.Shape());
        main.object->setWorldTransform(WorldPose(*actor.object));
        main.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        WakeForAStep(*main.object);
    }
    if (splitTriggers)
        for (Collider*& trigger : triggers_) {
            auto follower = MakePart(actor, std::span(&trigger, 1), *trigger->Owner(), false);
            MakeInPlace<btCollisionObject>(follower->object);
            follower->object->setCollisionShape(follower->Shape());
            follower->object->setWorldTransform(WorldPose(*trigger->Owner()));
            follower->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            follower->object->setActivationState(DISABLE_DEACTIVATION);
            actor.parts.push_back(std::move(follower));
        }

    for (const auto& part : actor.parts) {
        btCollisionObject* object = part->object.get();
        // Must come before the object is added: adding it already creates pairs, and the pair
        // filter refuses an object that has no part.
        object->setUserPointer(part.get());
        // Bullet still finds contacts for such an object, which the tracker needs, but does not
        // push anything apart.
        if (part->trigger)
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (world_->getNumCollisionObjects() >= int(kMaxBroadphaseObjects)) {
            Log::Error("physics: more colliders than the world holds; " + actor.object->Path() +
                       " is left out");
            break;
        }
        if (auto* rigid = btRigidBody::upcast(object))
            world_->addRigidBody(rigid, kAllGroups, kAllGroups);
        else
            world_->addCollisionObject(object, kAllGroups, kAllGroups);
        // Sweep and prune keeps only quantised bounds of a new object until it
        // is first moved; contacts and rays read the exact ones.
        world_->updateSingleAabb(object);
    }
    actor.inWorld = true;

    if (btRigidBody* rigid = actor.RigidBodyObject()) {
        if (!actor.body->useGravity) rigid->setGravity(btVector3(0, 0, 0));
        // Motion carries over from dynamic to dynamic alone; a body that was kinematic until now
        // starts at rest. The saved forces are applied again and act in the next step.
        if (actor.kind == BodyKind::Dynamic && oldKind == BodyKind::Dynamic) {
            rigid->setLinearVelocity(linear);
            rigid->setAngularVelocity(angular);
            rigid->applyCentralForce(force);
            rigid->applyTorque(torque);
        }
    }
}

void PhysicsWorld::NoteBodyLayers(const PhysicsActor& actor) {
    for (const Collider* collider : actor.colliders)
        NoteBodyLayers(collider->Owner()->Layer(), collider->collisionMask);
}

void PhysicsWorld::NoteBodyLayers(int layer, LayerMask mask) {
    // Layer 3 adds bit 8, so layers 0 and 3 together give 9. Bits are added and not taken away
    // when a body goes, so a mover may be made a rigid body without need, but does not miss a body
    // it could meet.
    const uint32_t layers = bodyLayers_ | (layer >= 0 && layer < 32 ? 1u << unsigned(layer) : 0u);
    const uint32_t masks = bodyMasks_ | mask.bits;
    // Layers and masks seen before end here, which spares the walk through all actors for most
    // bodies.
    if (layers == bodyLayers_ && masks == bodyMasks_) return;
    bodyLayers_ = layers;
    bodyMasks_ = masks;
    // Movers built before may meet the new ones: they become rigid bodies.
    for (const auto& actor : actors_)
        if (actor->inWorld && actor->kind == BodyKind::Kinematic && !actor->RigidBodyObject() &&
            MeetsABody(*actor))
            MarkDirty(*actor);
}

void PhysicsWorld::NoteTemplateBodies(const SceneObject& object, bool inBody) {
    // A body on this object covers its own colliders and those below it. Colliders with no body
    // above them would become static and are left out.
    inBody = inBody || object.GetComponent<RigidBody>() != nullptr;
    for (const auto& component : object.Components())
        if (const auto* collider = dynamic_cast<const Collider*>(component.get());
            collider && inBody)
            NoteBodyLayers(object.Layer(), collider->collisionMask);
    for (const SceneObject* child : object.Children()) NoteTemplateBodies(*child, inBody);
}

bool PhysicsWorld::MeetsABody(const PhysicsActor& actor) const {
    // Both directions must fit, but the bits may come from different bodies. With one body on
    // layer 1 that accepts layer 3 and another on layer 4 that accepts layer 2, a collider on
    // layer 2 that accepts layer 1 passes, though it meets neither. The error is on the side of
    // building a rigid body.
    for (const Collider* collider : actor.colliders)
        if ((collider->collisionMask.bits & bodyLayers_) != 0 &&
            LayerMask{bodyMasks_}.Has(collider->Owner()->Layer()))
            return true;
    return false;
}

// Covers moves made by game code between steps: Sync has just put the new pose into Bullet, and
// steppedPose still holds the one the last step left. Without the sweep such a jump could carry a
// body through a wall.
void PhysicsWorld::SweepContinuousMoves() {
    bool boxesChecked = false;
    for (const auto& held : actors_) {
        PhysicsActor& actor = *held;
        if (actor.kind != BodyKind::Dynamic || !actor.inWorld || !actor.body->continuous) continue;
        btRigidBody& rigid = *actor.RigidBodyObject();
        const btVector3 move =
            rigid.getWorldTransform().getOrigin() - actor.steppedPose.getOrigin();
        // Bullet can sweep convex shapes alone, and Sweep's cast depends on this check. A compound
        // is not convex, so a body with several colliders or an off-centre one keeps its full
        // move.
        if (move.length2() == 0 || !rigid.getCollisionShape()->isConvex()) continue;
        // Bodies moved by the last step still have their old boxes in the broadphase.
        if (!boxesChecked && aabbsStale_) {
            world_->updateAabbs();
            aabbsStale_ = false;
        }
        boxesChecked = true;
        Sweep(actor, rigid);
    }
}

void PhysicsWorld::Sweep(PhysicsActor& actor, btRigidBody& rigid) {
    const btTransform to = rigid.getWorldTransform();
    // The new rotation is used at both ends, so the sweep is a straight slide without turning.
    const btTransform from(to.getBasis(), actor.steppedPose.getOrigin());
    SolidSweepCallback callback(*actor.parts.front(), from.getOrigin(), to.getOrigin());
    world_->convexSweepTest(static_cast<const btConvexShape*>(rigid.getCollisionShape()), from, to,
                            callback);
    if (!callback.hasHit()) return;
    // The body stops at the first solid it meets. Going from x = 0 to x = 10 with a hit at
    // fraction 0.3, it is put at x = 3.
    const btTransform held(to.getBasis(),
                           from.getOrigin().lerp(to.getOrigin(), callback.m_closestHitFraction));
    // All three poses are set, since SyncPose wrote the full move into each; one left behind could
    // bring the far pose back. The scene object itself follows in WriteBackDynamicPoses.
    rigid.setWorldTransform(held);
    rigid.setInterpolationWorldTransform(held);
    actor.motionState->setWorldTransform(held);
    world_->updateSingleAabb(&rigid);
}

void PhysicsWorld::WriteBackDynamicPoses() {
    for (const auto& held : actors_) {
        PhysicsActor& actor = *held;
        if (actor.kind != BodyKind::Dynamic || !actor.inWorld) continue;
        const btRigidBody* rigid = actor.RigidBodyObject();
        // Taken for sleeping bodies too, so that a later move by game code is swept from the right
        // place.
        actor.steppedPose = rigid->getWorldTransform();
        // A sleeping body has not moved, so its object is left alone and its transform version
        // does not change.
        if (!rigid->isActive()) continue;
        const btTransform& pose = rigid->getWorldTransform();
        actor.object->SetPosition(FromBullet(pose.getOrigin()));
        actor.object->SetRotation(FromBullet(pose.getRotation()));
        // Read after both writes; with an earlier version the next SyncPose would treat this
        // step's own result as a move from outside and teleport and wake the body.
        actor.syncedVersion = actor.object->TransformVersion();
    }
}

}  // namespace engine
