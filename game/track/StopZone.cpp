/*
 * Stops one box per Reset. Contacts come from the SimpleTrigger on the tube through a static
 * event; TriggerEnter filters them, raises onStopZoneEnter for the first unfilled box, marks the
 * gate used and stops the effect. Separately, the target's event picks the tube's goal angles,
 * towards which Update turns it.
 */
#include "game/track/StopZone.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "game/track/AimTarget.h"
#include "game/track/SimpleTrigger.h"
#include "game/track/TrackBoxes.h"

namespace game {

PD_COMPONENT(StopZone, "A stop gate whose tube fills one box and stops its runner.") {
    fields.Add("AimSwitcher", &StopZone::AimSwitcher);
    fields.Add("tubeObject", &StopZone::tubeObject);
    fields.Add("particleSystem", &StopZone::particleSystem);
    fields.Add("stopDelay", &StopZone::stopDelay);
    fields.Add("rotationSpeed", &StopZone::rotationSpeed);
    fields.Add("startAngles", &StopZone::startAngles);
    fields.Add("rotationAngles", &StopZone::rotationAngles);
}

void StopZone::Start() {
    AimTarget::onCollide.Subscribe<&StopZone::SwitchCross>(this);
    SimpleTrigger::TriggerEnter.Subscribe<&StopZone::TriggerEnter>(this);
    Reset();
}

void StopZone::OnDestroy() {
    AimTarget::onCollide.Unsubscribe<&StopZone::SwitchCross>(this);
    SimpleTrigger::TriggerEnter.Unsubscribe<&StopZone::TriggerEnter>(this);
}

// Makes the gate ready again and restarts the effect; the tube turns back to startAngles over the
// following frames, not at once.
void StopZone::Reset() {
    isUsed = false;
    currentRotationAngles = startAngles;
    if (engine::ParticleSystem* effect = particleSystem.Get()) effect->Play(true);
}

void StopZone::SwitchCross(bool targetSwitched, AimTarget* target) {
    if (target != AimSwitcher.Get()) return;
    currentRotationAngles = targetSwitched ? rotationAngles : startAngles;
}

void StopZone::TriggerEnter(engine::Collider& other, engine::SceneObject* source) {
    // The event is shared by all triggers, so the source must be this gate's own tube. The null
    // check keeps a gate without a tube from matching an empty source.
    if (!source || source != tubeObject.Get() || isUsed) return;
    const Box* box = TrackBoxOf(other);
    if (!box || box->isFilled) return;  // the gate stays ready
    onStopZoneEnter.Raise(stopDelay, box->Owner());
    isUsed = true;
    if (engine::ParticleSystem* effect = particleSystem.Get()) effect->StopEmitting(true);
}

void StopZone::Update() {
    engine::SceneObject* tube = tubeObject.Get();
    if (!tube) return;
    const float t = engine::Engine::Current().Time().deltaTime * rotationSpeed;
    tube->SetEulerAngles(engine::Slerp(tube->EulerAngles(), currentRotationAngles, t));
}

}  // namespace game
