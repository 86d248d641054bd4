/*
 * Ties a collider to the physics world, joining it when enabled and leaving it when disabled, and
 * decides which pairs may meet.
 */
#include "engine/physics/Collider.h"

#include "engine/scene/SceneObject.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    if (world_ && actor_) world_->MarkDirty(*actor_);
}

// Both masks must agree; one side's refusal is enough.
bool Collider::Meets(const Collider& other) const {
    return collisionMask.Has(other.Owner()->Layer()) && other.collisionMask.Has(Owner()->Layer());
}

void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace engine
