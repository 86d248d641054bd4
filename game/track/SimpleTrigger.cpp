/*
 * Forwards trigger contacts to a static event, naming its own object so that listeners can tell
 * triggers apart.
 */
#include "game/track/SimpleTrigger.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

PD_COMPONENT(SimpleTrigger, "Passes on every trigger contact of its object.") {}

void SimpleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (TriggerEnter.HasSubscribers()) TriggerEnter.Raise(other, Owner());
}

}  // namespace game
