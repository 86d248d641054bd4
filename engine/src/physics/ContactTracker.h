#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

struct btBroadphasePair;
class btManifoldPoint;
class btOverlappingPairCache;

namespace engine {

class Collider;
class PhysicsWorld;
struct PhysicsPart;

// Finds the collider pairs that began touching in a step and hands them to the
// behaviours of both sides. A pair begins touching when Bullet finds a contact
// point for it and stays touching while their bounding boxes overlap, even
// through steps in which a rolling or pushed body loses its points for a
// moment: an overlap is reported once, without flicker.
class ContactTracker {
public:
    // Room for the pairs of a busy level, so that a step allocates nothing.
    ContactTracker() {
        touching_.reserve(512);
        current_.reserve(512);
        began_.reserve(64);
        manifolds_.reserve(8);
    }
    void Collect(btOverlappingPairCache& pairs);
    // Delivers what the last Collect found, in the order the colliders were
    // made (the scene's order, not the broadphase's nor the slot table's). Handlers may disable or
    // destroy either side or load scenes: everything is looked up again by id
    // before each call.
    void Deliver(const PhysicsWorld& world);
    // Whether every pair of the two parts' colliders that may meet was
    // touching after the last step (`pair` is theirs).
    bool Touching(btBroadphasePair& pair, const PhysicsPart& a, const PhysicsPart& b) const;

private:
    struct PairKey {
        uint64_t first = 0, second = 0;
        auto operator<=>(const PairKey&) const = default;
        // The same key whichever side comes first: the colliders' serials, older first.
        static PairKey Of(const Collider& a, const Collider& b);
    };
    struct Began {
        PairKey key;
        ObjectId a, b;
        bool aFirst = false;  // a was made before b
        bool trigger = false;
        bool collision = false;  // reported as a collision: solid, with a dynamic side
        Vector3 pointOnA, pointOnB;
        Vector3 normalOnB;  // from B towards A
    };
    // Two single colliders' pair keeps its touching flag on the broadphase
    // pair itself; compounds' pairs are listed by collider pair.
    void CollectSingle(btBroadphasePair& pair);
    void CollectCompound(btBroadphasePair& pair, const PhysicsPart& a, const PhysicsPart& b);
    void Begin(const PhysicsPart& partA, const PhysicsPart& partB, const Collider& a,
               const Collider& b, const btManifoldPoint& point);
    // Keeps the pairs of the two parts that were touching.
    void KeepTouching(const PhysicsPart& a, const PhysicsPart& b);
    void DeliverTo(const PhysicsWorld& world, const Began& contact, bool sideA) const;

    std::vector<PairKey> touching_;  // sorted: compounds' pairs touching after the last step
    std::vector<PairKey> current_;
    std::vector<Began> began_;
    btManifoldArray manifolds_;
};

}  // namespace engine
