#include "physics/PhysicsSpares.h"

#include "engine/physics/Collider.h"

namespace engine {
namespace {

// A level's worth of bodies that come and go.
constexpr size_t kMaxSpares = 256;
constexpr size_t kBlankSpares = 32;
constexpr size_t kBlankBodySpares = 8;

bool IsBlank(const PhysicsPart& spare) {
    return spare.colliderKind == nullptr;
}

// Made for a lone collider of `kind`, with the wanted sort of Bullet object.
bool FitsCollider(const PhysicsPart& spare, const std::type_info& kind, bool rigid) {
    return !IsBlank(spare) && *spare.colliderKind == kind &&
           (btRigidBody::upcast(spare.object.get()) != nullptr) == rigid;
}

// A body's actor keeps its motion state; a static collider's has none.
bool FitsBody(const PhysicsActor& spare, bool body) {
    return (spare.motionState != nullptr) == body;
}

// Blank actors wait for what comes after the load.
bool MayTake(const PhysicsActor& spare, bool afterLoad) {
    return !spare.blank || afterLoad;
}

// The last spare that is `wanted`, taken out of the list.
template <class T, class Wanted>
std::unique_ptr<T> TakeLast(std::vector<std::unique_ptr<T>>& spares, Wanted wanted) {
    for (size_t i = spares.size(); i-- > 0;) {
        if (!wanted(*spares[i])) continue;
        std::unique_ptr<T> taken = std::move(spares[i]);
        spares.erase(spares.begin() + std::ptrdiff_t(i));
        return taken;
    }
    return nullptr;
}

}  // namespace

PhysicsSpares::PhysicsSpares() {
    actors_.reserve(kMaxSpares);
    parts_.reserve(kMaxSpares);
}

void PhysicsSpares::AddBlanks() {
    size_t parts = 0, actors = 0, bodies = 0;
    for (const auto& part : parts_) parts += IsBlank(*part) ? 1 : 0;
    for (const auto& actor : actors_)
        if (actor->blank) ++(actor->motionState ? bodies : actors);
    // At the front: taken last, after every spare of a kind.
    for (; parts < kBlankSpares && parts_.size() < kMaxSpares; ++parts) {
        auto part = std::make_unique<PhysicsPart>();
        part->colliders.reserve(1);
        part->childShapes.reserve(1);
        parts_.insert(parts_.begin(), std::move(part));
    }
    while (actors + bodies < kBlankSpares && actors_.size() < kMaxSpares) {
        auto actor = std::make_unique<PhysicsActor>();
        actor->blank = true;
        actor->colliders.reserve(1);
        actor->parts.reserve(1);
        if (bodies < kBlankBodySpares) {
            actor->motionState = std::make_unique<PoseState>(btTransform::getIdentity());
            ++bodies;
        } else {
            ++actors;
        }
        actors_.insert(actors_.begin(), std::move(actor));
    }
}

void PhysicsSpares::MakeForCopies(const Collider& only, Vector3 scale, bool body, int copies) {
    for (int i = 0; i < copies && parts_.size() < kMaxSpares; ++i) {
        auto part = std::make_unique<PhysicsPart>();
        part->colliderKind = &typeid(only);
        part->forCopies = true;
        part->colliders.reserve(1);
        part->childShapes.reserve(1);
        part->childShapes.push_back(only.MakeShape(scale));
        if (body)
            part->object = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, part->Shape()));
        else
            part->object = std::make_unique<btCollisionObject>();
        parts_.push_back(std::move(part));
        if (actors_.size() < kMaxSpares) {
            auto actor = std::make_unique<PhysicsActor>();
            actor->forCopies = true;
            actor->colliders.reserve(1);
            actor->parts.reserve(1);
            actor->motionState = std::make_unique<PoseState>(btTransform::getIdentity());
            actors_.push_back(std::move(actor));
        }
    }
}

std::unique_ptr<PhysicsActor> PhysicsSpares::TakeActor(bool copy, bool body, bool afterLoad) {
    // A copy's own first, then one a body (or a static collider) had, then any.
    if (copy)
        if (auto own = TakeLast(actors_, [&](const PhysicsActor& spare) {
                return spare.forCopies && FitsBody(spare, body) && MayTake(spare, afterLoad);
            }))
            return own;
    if (auto same = TakeLast(actors_, [&](const PhysicsActor& spare) {
            return !spare.forCopies && FitsBody(spare, body) && MayTake(spare, afterLoad);
        }))
        return same;
    return TakeLast(actors_, [&](const PhysicsActor& spare) {
        return !spare.forCopies && MayTake(spare, afterLoad);
    });
}

std::unique_ptr<PhysicsPart> PhysicsSpares::TakePart(const std::type_info& kind, bool copy,
                                                     bool rigid, bool afterLoad) {
    // Own kind first (the copies' own first, for a copy), then a blank one after the load.
    if (copy)
        if (auto own = TakeLast(parts_, [&](const PhysicsPart& spare) {
                return spare.forCopies && FitsCollider(spare, kind, rigid);
            }))
            return own;
    if (auto same = TakeLast(parts_, [&](const PhysicsPart& spare) {
            return !spare.forCopies && FitsCollider(spare, kind, rigid);
        }))
        return same;
    return afterLoad ? TakeLast(parts_, IsBlank) : nullptr;
}

void PhysicsSpares::GiveActor(std::unique_ptr<PhysicsActor> actor, bool forCopies) {
    if (actors_.size() >= kMaxSpares) return;
    actor->forCopies = forCopies;
    actors_.push_back(std::move(actor));
}

void PhysicsSpares::GivePart(std::unique_ptr<PhysicsPart> part, bool forCopies) {
    // Compounds (made for no lone collider's kind) and parts with no Bullet object are not kept.
    if (!part || IsBlank(*part) || !part->object || parts_.size() >= kMaxSpares) return;
    part->actor = nullptr;
    part->colliders.clear();
    part->forCopies = forCopies;
    parts_.push_back(std::move(part));
}

}  // namespace engine
