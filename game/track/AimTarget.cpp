/*
 * Turns hits by objects tagged "Ball" into a toggled state: a hit destroys the ball, flips
 * isSwitched, swaps the material and raises onCollide, whose subscribers compare the passed target
 * with their own. Start and Reset go to the off state without raising the event.
 */
#include "game/track/AimTarget.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"

namespace game {

PD_COMPONENT(AimTarget,
             "A target that thrown objects switch on and off; track elements follow it.") {
    fields.Add("defaultMaterial", &AimTarget::defaultMaterial);
    fields.Add("activeMaterial", &AimTarget::activeMaterial);
}

void AimTarget::Start() {
    Reset();
}

void AimTarget::Reset() {
    isSwitched = false;
    ShowMaterial(defaultMaterial);
}

void AimTarget::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.tag != "Ball") return;
    engine::Destroy(collision.gameObject);
    swithTarget();
}

void AimTarget::OnTriggerEnter(engine::Collider&) {
    engine::Log::Write("Trigger");
}

// State and material change before the event goes out, so a subscriber that reads the target sees
// the new state: a hit on an off target raises (true, this).
void AimTarget::swithTarget() {
    const bool wasSwitched = isSwitched;
    isSwitched = !wasSwitched;
    ShowMaterial(wasSwitched ? defaultMaterial : activeMaterial);
    if (onCollide.HasSubscribers()) onCollide.Raise(isSwitched, this);
}

void AimTarget::ShowMaterial(const engine::AssetRef<engine::Material>& material) {
    if (auto* renderer = Owner()->GetComponent<engine::MeshRenderer>())
        renderer->sharedMaterial = material;
}

}  // namespace game
