/*
 * Eases a crossing between two poses and reports its state to each side once. A hit on its target
 * sets isSwitched, AimAtState turns that into goal angles and scales, and Update moves the object
 * and its two pieces towards them frame by frame. A box entering the trigger raises onCrossZone
 * with the state of that moment, so a later hit does not alter what that side was told.
 */
#include "game/track/CrossZone.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/track/AimTarget.h"
#include "game/track/TrackBoxes.h"

namespace game {

using engine::Vector3;

PD_COMPONENT(CrossZone, "A crossing between the roads that sends a runner over when switched.") {
    fields.Add("AimSwitcher", &CrossZone::AimSwitcher);
    fields.Add("road", &CrossZone::road);
    fields.Add("cross", &CrossZone::cross);
    fields.Add("rotationSpeed", &CrossZone::rotationSpeed);
    fields.Add("startAngles", &CrossZone::startAngles);
    fields.Add("rotationAngles", &CrossZone::rotationAngles);
    fields.Add("isSwitched", &CrossZone::isSwitched);
}

void CrossZone::Start() {
    AimTarget::onCollide.Subscribe<&CrossZone::SwitchCross>(this);
    Reset();
}

void CrossZone::OnDestroy() {
    AimTarget::onCollide.Unsubscribe<&CrossZone::SwitchCross>(this);
}

// Clears both sides' reports but keeps isSwitched, so the crossing heads for the pose of its
// current state.
void CrossZone::Reset() {
    isUsedByPlayer = {false, false};
    AimAtState();
}

void CrossZone::AimAtState() {
    currentRotationAngles = isSwitched ? rotationAngles : startAngles;
    currentRoadScale = isSwitched ? Vector3::Zero() : Vector3::One();
    currentCrossScale = isSwitched ? Vector3::One() : Vector3::Zero();
}

void CrossZone::SwitchCross(bool targetSwitched, AimTarget* target) {
    if (target != AimSwitcher.Get()) return;
    isSwitched = !targetSwitched;
    AimAtState();
}

void CrossZone::OnTriggerEnter(engine::Collider& other) {
    const Box* box = TrackBoxOf(other);
    if (!box) return;
    const auto side = static_cast<size_t>(box->playerSide);
    if (side >= isUsedByPlayer.size() || isUsedByPlayer[side]) return;  // Emeny boxes never count
    isUsedByPlayer[side] = true;
    onCrossZone.Raise(isSwitched, other.Owner());
}

void CrossZone::Update() {
    const float k = engine::Engine::Current().Time().deltaTime * rotationSpeed;
    Owner()->SetEulerAngles(engine::Slerp(Owner()->EulerAngles(), currentRotationAngles, k));
    // Clamped so that a long frame cannot carry a scale past its goal: 0.6 s at speed 2 gives k =
    // 1.2, which becomes 1.
    const float c = engine::Clamp01(k);
    if (engine::SceneObject* piece = cross.Get())
        piece->SetLocalScale(engine::Lerp(piece->LocalScale(), currentCrossScale, c));
    if (engine::SceneObject* piece = road.Get())
        piece->SetLocalScale(engine::Lerp(piece->LocalScale(), currentRoadScale, c));
}

}  // namespace game
