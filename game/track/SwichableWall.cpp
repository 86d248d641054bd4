/*
 * Moves a wall between two poses and reports objects tagged "Player" that touch it. The target's
 * event only chooses the goal position and angles in SwitchCross; Update closes a share of the
 * remaining way each frame, so a hit in mid-move turns the wall round from where it stands.
 */
#include "game/track/SwichableWall.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/track/AimTarget.h"

namespace game {

PD_COMPONENT(SwichableWall,
             "A wall that its target moves between two poses; boxes that touch it are reported.") {
    fields.Add("AimSwitcher", &SwichableWall::AimSwitcher);
    fields.Add("moveSpeed", &SwichableWall::moveSpeed);
    fields.Add("startPosition", &SwichableWall::startPosition);
    fields.Add("endPosition", &SwichableWall::endPosition);
    fields.Add("startAngles", &SwichableWall::startAngles);
    fields.Add("endAngles", &SwichableWall::endAngles);
}

void SwichableWall::Start() {
    AimTarget::onCollide.Subscribe<&SwichableWall::SwitchCross>(this);
    // Only the goals are set here, so a wall placed elsewhere in the scene slides to its start
    // pose.
    currentPosition = startPosition;
    currentRotationAngles = startAngles;
}

void SwichableWall::OnDestroy() {
    AimTarget::onCollide.Unsubscribe<&SwichableWall::SwitchCross>(this);
}

void SwichableWall::SwitchCross(bool targetSwitched, AimTarget* target) {
    if (target != AimSwitcher.Get()) return;
    currentPosition = targetSwitched ? endPosition : startPosition;
    currentRotationAngles = targetSwitched ? endAngles : startAngles;
}

void SwichableWall::Update() {
    const float k = engine::Engine::Current().Time().deltaTime * moveSpeed;
    engine::SceneObject& wall = *Owner();
    wall.SetLocalEulerAngles(engine::Slerp(wall.LocalEulerAngles(), currentRotationAngles, k));
    // With a frame of 0.02 s and speed 2, k is 0.04, so a wall 5 units from its goal moves 0.2.
    wall.SetLocalPosition(engine::LerpUnclamped(wall.LocalPosition(), currentPosition, k));
}

void SwichableWall::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner() && other.Owner()->CompareTag("Player") && onFail.HasSubscribers())
        onFail.Raise(other.Owner());
}

}  // namespace game
