/*
 * Moves a trap between two heights and handles the boxes that touch it. The target's event picks
 * the goal height in Switch, Update eases the object towards it, and OnTriggerEnter raises
 * onFallDown for each box that TrackBoxOf accepts. A box of the Player side is also handed to
 * physics for half a second, then frozen by a delayed call.
 */
#include "game/track/HoleZone.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/track/AimTarget.h"
#include "game/track/TrackBoxes.h"

namespace game {

PD_COMPONENT(HoleZone,
             "A hole whose trap its target raises or lowers; boxes that touch it are reported.") {
    fields.Add("isSwitched", &HoleZone::isSwitched);
    fields.Add("AimSwitcher", &HoleZone::AimSwitcher);
    fields.Add("offPosition", &HoleZone::offPosition);
    fields.Add("onPosition", &HoleZone::onPosition);
    fields.Add("moveSpeed", &HoleZone::moveSpeed);
}

void HoleZone::Start() {
    AimTarget::onCollide.Subscribe<&HoleZone::Switch>(this);
    currentPosition = isSwitched ? onPosition : offPosition;
}

void HoleZone::OnDestroy() {
    AimTarget::onCollide.Unsubscribe<&HoleZone::Switch>(this);
}

void HoleZone::Switch(bool targetSwitched, AimTarget* target) {
    if (target != AimSwitcher.Get()) return;
    engine::Log::Write("switch");
    isSwitched = targetSwitched;
    currentPosition = isSwitched ? onPosition : offPosition;
}

void HoleZone::Update() {
    const engine::Vector3 p = Owner()->Position();
    const float c = engine::Clamp01(engine::Engine::Current().Time().deltaTime * moveSpeed);
    // The goal borrows the current x and z, so only y changes: from y = 0 towards 2, a frame of
    // 0.02 s at speed 3 gives c = 0.06 and a step of 0.12.
    Owner()->SetPosition(p + (engine::Vector3{p.x, currentPosition.y, p.z} - p) * c);
}

void HoleZone::OnTriggerEnter(engine::Collider& other) {
    const Box* box = TrackBoxOf(other);
    if (!box) return;
    if (box->playerSide == PlayerSide::Player) {
        if (auto* body = box->Owner()->GetComponent<engine::RigidBody>()) {
            body->SetUseGravity(true);
            body->SetKinematic(false);
            // The box stops where it has fallen to.
            GameManager::Invoke(
                this,
                [falling = engine::Handle<engine::RigidBody>(body)] {
                    // Looked up again because the box may be destroyed during the half second.
                    if (engine::RigidBody* stopped = falling.Get()) {
                        stopped->SetUseGravity(false);
                        stopped->SetKinematic(true);
                    }
                },
                0.5f);
        }
    }
    // Raised in the same call, before the drop has ended, and also for boxes without a rigid body.
    onFallDown.Raise(other.Owner());
}

}  // namespace game
