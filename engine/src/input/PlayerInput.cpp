/*
 * Gives an object its own action set, built in Awake and switched on and off with the component.
 * Without actions no set is built and the later calls do nothing.
 */
#include "engine/input/PlayerInput.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace engine {

PD_COMPONENT(PlayerInput, "A user's input action set on this object.") {
    fields.Add("actions", &PlayerInput::actions);
    fields.Add("defaultActionMap", &PlayerInput::defaultActionMap);
}

void PlayerInput::Awake() {
    if (actions) set_ = std::make_unique<InputActionSet>(*actions);
}

void PlayerInput::OnEnable() {
    if (!set_) return;
    if (defaultActionMap.empty()) {
        set_->Enable();
    } else if (InputActionMap* map = set_->FindMap(defaultActionMap)) {
        map->Enable();
    } else {
        // A wrong map name is logged and leaves all maps as they were; it does not fall back to
        // enabling everything.
        Log::Error("PlayerInput: no action map \"" + defaultActionMap + "\" in action set \"" +
                   set_->Name() + "\"");
    }
}

// Disables every map, including ones enabled after OnEnable.
void PlayerInput::OnDisable() {
    if (set_) set_->Disable();
}

}  // namespace engine
