/*
 * Passes each contact on as an event without checking what entered; the runners decide what
 * follows.
 */
#include "game/runners/SameSpeedZone.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

PD_COMPONENT(SameSpeedZone, "A catch-up zone: runners behind their rival speed up.") {}

void SameSpeedZone::OnTriggerEnter(engine::Collider& other) {
    onSlowDown.Raise(other.Owner(), Owner());
}

}  // namespace game
