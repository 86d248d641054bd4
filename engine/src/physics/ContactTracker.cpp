/*
 * Finds the collider pairs that started touching in a physics step and tells the behaviours on
 * both sides once per new contact. Collect reads Bullet's overlapping pairs and fills began_;
 * Deliver then calls the handlers, and must run before the next Collect, which empties that list.
 * Pairs of single colliders remember their state in the broadphase pair itself, while pairs
 * involving a compound are kept as sorted keys in touching_. Contacts hold ids instead of
 * pointers, because handlers may destroy colliders before later contacts are delivered.
 */
#include "physics/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "physics/BulletConvert.h"
#include "physics/PhysicsActor.h"
#include "physics/PhysicsWorld.h"

namespace engine {

// The smaller serial comes first, so colliders 7 and 3 give the key {3, 7} whichever way round
// they are passed.
ContactTracker::PairKey ContactTracker::PairKey::Of(const Collider& a, const Collider& b) {
    return {std::min(a.Serial(), b.Serial()), std::max(a.Serial(), b.Serial())};
}

namespace {

bool Single(const PhysicsPart& part) {
    return part.colliders.size() == 1;
}

// The objects' own boxes, not the broadphase's enlarged ones, which may outlast them.
bool BoxesOverlap(const btBroadphasePair& pair) {
    return TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax);
}

// Whether a pair of single colliders was touching after the last step: kept
// in the broadphase pair's own spare field, so it goes when the pair goes.
int& TouchingFlag(btBroadphasePair& pair) {
    return pair.m_internalTmpValue;
}

}  // namespace

// While this runs, touching_ still describes the previous step and current_ gathers the new one.
void ContactTracker::Collect(btOverlappingPairCache& pairs) {
    current_.clear();
    began_.clear();
    // Pairs whose boxes still overlap stay touching, even when Bullet has
    // dropped their points (or their manifold) for a step.
    btBroadphasePairArray& overlapping = pairs.getOverlappingPairArray();
    for (int i = 0; i < overlapping.size(); ++i) {
        btBroadphasePair& pair = overlapping[i];
        const PhysicsPart* partA = PartOf(pair.m_pProxy0);
        const PhysicsPart* partB = PartOf(pair.m_pProxy1);
        // Proxies without a part are skipped, and so are parts of one actor, which never report
        // contacts with each other.
        if (!partA || !partB || partA->actor == partB->actor) continue;
        if (Single(*partA) && Single(*partB))
            CollectSingle(pair);
        else
            CollectCompound(pair, *partA, *partB);
    }
    // Only compounds' pairs are listed; a handful at most.
    std::sort(current_.begin(), current_.end());
    // The same key can come from KeepTouching and from several contact points. The sorted order
    // must also survive into touching_, which is searched by bisection.
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    touching_.swap(current_);
}

void ContactTracker::CollectSingle(btBroadphasePair& pair) {
    int& touching = TouchingFlag(pair);
    // A known contact ends only after the boxes part, so points that flicker while they overlap
    // cause no second begin event.
    if (touching && BoxesOverlap(pair)) return;
    manifolds_.resize(0);
    if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds_);
    const btPersistentManifold* found = nullptr;
    for (int m = 0; m < manifolds_.size() && !found; ++m)
        if (manifolds_[m]->getNumContacts() > 0) found = manifolds_[m];
    if (found && !touching) {
        // The sides come from the manifold, not the pair, because the point's A and B data follow
        // the manifold's body order.
        const PhysicsPart& partA = *PartOf(found->getBody0());
        const PhysicsPart& partB = *PartOf(found->getBody1());
        Begin(partA, partB, *partA.colliders.front(), *partB.colliders.front(),
              found->getContactPoint(0));
    }
    // Clearing the flag lets a later contact count as new.
    touching = found != nullptr;
}

void ContactTracker::CollectCompound(btBroadphasePair& pair, const PhysicsPart& a,
                                     const PhysicsPart& b) {
    // Old contacts are carried over by the boxes of the whole parts. One child that lifts off and
    // lands again while they still overlap does not begin anew.
    if (BoxesOverlap(pair)) KeepTouching(a, b);
    manifolds_.resize(0);
    if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds_);
    for (int m = 0; m < manifolds_.size(); ++m) {
        const btPersistentManifold* manifold = manifolds_[m];
        const PhysicsPart* partA = PartOf(manifold->getBody0());
        const PhysicsPart* partB = PartOf(manifold->getBody1());
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* colliderA = partA->ColliderAt(point.m_index0);
            Collider* colliderB = partB->ColliderAt(point.m_index1);
            if (!colliderA->Meets(*colliderB)) continue;  // a compound's other child let it in
            const PairKey key = PairKey::Of(*colliderA, *colliderB);
            current_.push_back(key);
            // Searching began_ as well keeps a pair with four new points down to one event, made
            // from the first point.
            const bool known = std::binary_search(touching_.begin(), touching_.end(), key) ||
                               std::any_of(began_.begin(), began_.end(), [&](const Began& contact) {
                                   return contact.key == key;
                               });
            if (!known) Begin(*partA, *partB, *colliderA, *colliderB, point);
        }
    }
}

// A contact between two bodies that are not dynamic, with no trigger, is recorded with both flags
// false. It still counts as touching, but Deliver skips it.
void ContactTracker::Begin(const PhysicsPart& partA, const PhysicsPart& partB, const Collider& a,
                           const Collider& b, const btManifoldPoint& point) {
    const bool trigger = a.isTrigger || b.isTrigger;
    const bool anyDynamic =
        partA.actor->kind == BodyKind::Dynamic || partB.actor->kind == BodyKind::Dynamic;
    began_.push_back({PairKey::Of(a, b), a.Id(), b.Id(), a.Serial() < b.Serial(), trigger,
                      !trigger && anyDynamic, FromBullet(point.getPositionWorldOnA()),
                      FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB)});
}

// Only keys already in touching_ are carried over, so this never starts a contact. It tries every
// combination: 3 colliders against 2 make 6 searches.
void ContactTracker::KeepTouching(const PhysicsPart& a, const PhysicsPart& b) {
    for (const Collider* colliderA : a.colliders)
        for (const Collider* colliderB : b.colliders) {
            const PairKey key = PairKey::Of(*colliderA, *colliderB);
            if (std::binary_search(touching_.begin(), touching_.end(), key))
                current_.push_back(key);
        }
}

// For compounds, true means that every collider pair whose masks allow it is already touching, so
// nothing between the parts is left to begin. It is also true when no pair may meet.
bool ContactTracker::Touching(btBroadphasePair& pair, const PhysicsPart& a,
                              const PhysicsPart& b) const {
    if (Single(a) && Single(b)) return TouchingFlag(pair) != 0;
    for (const Collider* colliderA : a.colliders)
        for (const Collider* colliderB : b.colliders)
            if (colliderA->Meets(*colliderB) &&
                !std::binary_search(touching_.begin(), touching_.end(),
                                    PairKey::Of(*colliderA, *colliderB)))
                return false;
    return true;
}

void ContactTracker::Deliver(const PhysicsWorld& world) {
    // In the order the colliders were made, older first, whatever order Bullet found them in.
    std::sort(began_.begin(), began_.end(),
              [](const Began& x, const Began& y) { return x.key < y.key; });
    for (size_t i = 0; i < began_.size(); ++i) {
        // The copy stays valid whatever the handlers do to the list.
        const Began contact = began_[i];
        if (!contact.trigger && !contact.collision) continue;
        // The older collider's side hears of the contact first, so the order does not depend on
        // which one Bullet called A.
        DeliverTo(world, contact, contact.aFirst);
        DeliverTo(world, contact, !contact.aFirst);
    }
    began_.clear();
}

// Calls the handlers of one side. Components are walked by index, with the size read again on each
// pass, since a handler may change the list.
void ContactTracker::DeliverTo(const PhysicsWorld& world, const Began& contact, bool sideA) const {
    const ObjectId selfId = sideA ? contact.a : contact.b;
    const ObjectId otherId = sideA ? contact.b : contact.a;
    // Looked up again after each handler, which may disable or destroy either side.
    Collider* self = nullptr;
    Collider* other = nullptr;
    bool stale = true;
    // The collider's own object, then the object of its body when that differs.
    for (int receiver = 0; receiver < 2; ++receiver) {
        for (size_t c = 0;; ++c) {
            if (stale) {
                self = world.FindLiveCollider(selfId);
                other = world.FindLiveCollider(otherId);
                stale = false;
            }
            // Once either collider is gone or no longer live, the remaining handlers on this side
            // are not called.
            if (!self || !other || self->IsDestroyed()) return;
            SceneObject* object = self->Owner();
            if (receiver == 1) {
                RigidBody* body = self->AttachedRigidBody();
                // Without this return, a body on the collider's own object would have its handlers
                // called twice.
                if (!body || body->Owner() == self->Owner()) return;
                object = body->Owner();
            }
            // Leaving the inner loop moves on from the collider's object to the body's object.
            if (object->IsDestroyed() || c >= object->Components().size()) break;
            Component* component = object->Components()[c].get();
            if (!component->IsBehaviour() || !component->IsActiveAndEnabled()) continue;
            auto* behaviour = static_cast<Behaviour*>(component);
            // Set before the call, so the next pass looks up both colliders again before touching
            // them.
            stale = true;
            if (contact.trigger) {
                behaviour->OnTriggerEnter(*other);
            } else {
                SceneObject* otherObject = other->AttachedRigidBody()
                                               ? other->AttachedRigidBody()->Owner()
                                               : other->Owner();
                // Each side receives the point on the other collider. Bullet's normal points from
                // B towards A, so it is negated for B and points towards the receiver in both
                // cases.
                Collision collision{other, otherObject, otherObject->Tag(),
                                    sideA ? contact.pointOnB : contact.pointOnA,
                                    sideA ? contact.normalOnB : -contact.normalOnB};
                behaviour->OnCollisionEnter(collision);
            }
        }
    }
}

}  // namespace engine
