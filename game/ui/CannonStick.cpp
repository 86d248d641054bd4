/*
 * Looks for a CannonControl each time the screen is enabled and switches the stick's object on or
 * off to match; the answer holds until the next enable.
 */
#include "game/ui/CannonStick.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/shooting/CannonControl.h"

namespace game {

PD_COMPONENT(CannonStick, "Shows the on-screen stick while the level has a cannon.") {
    fields.Add("stick", &CannonStick::stick);
}

void CannonStick::OnEnable() {
    engine::SceneObject* object = stick.Get();
    if (!object) return;
    bool hasCannon = false;
    engine::Engine::Current().ForEachObjectOfType<CannonControl>(
        [&hasCannon](CannonControl*) { hasCannon = true; });
    // Set on both outcomes, so a stick left on earlier goes off here.
    object->SetActive(hasCannon);
}

}  // namespace game
