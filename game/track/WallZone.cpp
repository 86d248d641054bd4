/*
 * Breaks a wall into its parts in timed steps. A ball or a box leads to Destroy, which raises
 * onBreak and pushes the parts forward at once, turns on their gravity after 0.2 s, and after 1 s
 * hides the owner and freezes the parts.
 */
#include "game/track/WallZone.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameManager.h"

namespace game {

PD_COMPONENT(WallZone, "A breakable wall: thrown objects and boxes break it into its parts.") {
    fields.Add("destructbleWall", &WallZone::destructbleWall);
}

void WallZone::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.tag != "Ball") return;
    // Switched off so that this collider does not cause a second break.
    if (auto* wallCollider = Owner()->GetComponent<engine::Collider>())
        wallCollider->SetEnabled(false);
    Destroy();
}

void WallZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner() || !other.Owner()->CompareTag("Player")) return;
    Destroy();
    if (onWallEnter.HasSubscribers()) onWallEnter.Raise(other.Owner());
}

void WallZone::Destroy() {
    engine::SceneObject* parts = destructbleWall.Get();
    // Without parts there is no onBreak and no hiding, though a box's contact still raises
    // onWallEnter.
    if (!parts) return;
    if (onBreak.HasSubscribers()) onBreak.Raise(this);
    for (engine::SceneObject* part : parts->Children()) {
        auto* body = part->GetComponent<engine::RigidBody>();
        if (!body) continue;
        // Has to come before the push, because a kinematic body ignores forces.
        body->SetKinematic(false);
        body->AddForceAtPosition(engine::Vector3::Forward() * 100.0f, part->Position());
        GameManager::Invoke(
            this,
            [falling = engine::Handle<engine::RigidBody>(body)] {
                // The part may be destroyed before the delay ends, hence the handle.
                if (engine::RigidBody* fallingBody = falling.Get())
                    fallingBody->SetUseGravity(true);
            },
            0.2f);
    }
    GameManager::Invoke(
        this,
        [this] {
            Owner()->SetActive(false);
            FreezeParts();
        },
        1.0f);
}

// Parts with a rigid body stop wherever they are at that moment, after about 0.8 s under gravity.
void WallZone::FreezeParts() {
    engine::SceneObject* parts = destructbleWall.Get();
    if (!parts) return;
    for (engine::SceneObject* part : parts->Children())
        if (auto* body = part->GetComponent<engine::RigidBody>()) {
            body->SetUseGravity(false);
            body->SetKinematic(true);
        }
}

}  // namespace game
