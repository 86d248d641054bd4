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

ContactTracker::PairKey ContactTracker::PairKey::Of(const Collider& a, const Collider& b) {
    return {std::min(a.Serial(), b.Serial()), std::max(a.Serial(), b.Serial())};
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs) {
    current_.clear();
    began_.clear();
    // Pairs whose boxes still overlap stay touching, even when Bullet has
    // dropped their points (or their manifold) for a step. The boxes are the
    // objects' own, not the broadphase's enlarged ones, which may outlast them.
    const btBroadphasePairArray& overlapping = pairs.getOverlappingPairArray();
    for (int i = 0; i < overlapping.size(); ++i) {
        const btBroadphaseProxy* proxyA = overlapping[i].m_pProxy0;
        const btBroadphaseProxy* proxyB = overlapping[i].m_pProxy1;
        const PhysicsPart* partA = PartOf(proxyA);
        const PhysicsPart* partB = PartOf(proxyB);
        if (partA && partB && partA->actor != partB->actor &&
            TestAabbAgainstAabb2(proxyA->m_aabbMin, proxyA->m_aabbMax, proxyB->m_aabbMin,
                                 proxyB->m_aabbMax))
            KeepTouching(*partA, *partB);
    }
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        const PhysicsPart* partA = PartOf(manifold->getBody0());
        const PhysicsPart* partB = PartOf(manifold->getBody1());
        if (points == 0 || !partA || !partB || partA->actor == partB->actor) continue;
        const bool singleChildren = partA->colliders.size() == 1 && partB->colliders.size() == 1;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* a = partA->ColliderAt(point.m_index0);
            Collider* b = partB->ColliderAt(point.m_index1);
            if (!singleChildren && !a->Meets(*b)) continue;  // a compound's other child let it in
            const PairKey key = PairKey::Of(*a, *b);
            current_.push_back(key);
            const bool known = std::binary_search(touching_.begin(), touching_.end(), key) ||
                               std::any_of(began_.begin(), began_.end(), [&](const Began& contact) {
                                   return contact.key == key;
                               });
            if (!known) {
                const bool trigger = a->isTrigger || b->isTrigger;
                const bool anyDynamic = partA->actor->kind == BodyKind::Dynamic ||
                                        partB->actor->kind == BodyKind::Dynamic;
                began_.push_back({key, a->Id(), b->Id(), a->Serial() < b->Serial(), trigger,
                                  !trigger && anyDynamic, FromBullet(point.getPositionWorldOnA()),
                                  FromBullet(point.getPositionWorldOnB()),
                                  FromBullet(point.m_normalWorldOnB)});
            }
            if (singleChildren) break;
        }
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    touching_.swap(current_);
}

void ContactTracker::KeepTouching(const PhysicsPart& a, const PhysicsPart& b) {
    for (const Collider* colliderA : a.colliders)
        for (const Collider* colliderB : b.colliders) {
            const PairKey key = PairKey::Of(*colliderA, *colliderB);
            if (std::binary_search(touching_.begin(), touching_.end(), key))
                current_.push_back(key);
        }
}

bool ContactTracker::Touching(const PhysicsPart& a, const PhysicsPart& b) const {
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
        const Began contact = began_[i];
        if (!contact.trigger && !contact.collision) continue;
        DeliverTo(world, contact, contact.aFirst);
        DeliverTo(world, contact, !contact.aFirst);
    }
    began_.clear();
}

void ContactTracker::DeliverTo(const PhysicsWorld& world, const Began& contact, bool sideA) const {
    const ObjectId selfId = sideA ? contact.a : contact.b;
    const ObjectId otherId = sideA ? contact.b : contact.a;
    // The collider's own object, then the object of its body when that differs.
    for (int receiver = 0; receiver < 2; ++receiver) {
        for (size_t c = 0;; ++c) {
            Collider* self = world.FindLiveCollider(selfId);
            Collider* other = world.FindLiveCollider(otherId);
            if (!self || !other || self->IsDestroyed()) return;
            SceneObject* object = self->Owner();
            if (receiver == 1) {
                RigidBody* body = self->AttachedRigidBody();
                if (!body || body->Owner() == self->Owner()) return;
                object = body->Owner();
            }
            if (object->IsDestroyed() || c >= object->Components().size()) break;
            Component* component = object->Components()[c].get();
            if (!component->IsBehaviour() || !component->IsActiveAndEnabled()) continue;
            auto* behaviour = static_cast<Behaviour*>(component);
            if (contact.trigger) {
                behaviour->OnTriggerEnter(*other);
            } else {
                SceneObject* otherObject = other->AttachedRigidBody()
                                               ? other->AttachedRigidBody()->Owner()
                                               : other->Owner();
                Collision collision{other, otherObject, otherObject->Tag(),
                                    sideA ? contact.pointOnB : contact.pointOnA,
                                    sideA ? contact.normalOnB : -contact.normalOnB};
                behaviour->OnCollisionEnter(collision);
            }
        }
    }
}

}  // namespace engine
