/*
 * Builds the actions of one map from its description and switches them on or off together. Each
 * action keeps a reference to this map, so the map must stay at its address while they live.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>

namespace engine {

InputActionMap::InputActionMap(InputActionSet& set, const InputActionMapDescription& description)
    : set_(set), name_(description.name), id_(description.id) {
    for (const InputActionDescription& action : description.actions)
        actions_.push_back(std::make_unique<InputAction>(*this, action));
}

void InputActionMap::Enable() {
    for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : actions_) action->Disable();
}

bool InputActionMap::Enabled() const {
    // An empty map counts as disabled; all_of alone would return true for it.
    return !actions_.empty() && std::all_of(actions_.begin(), actions_.end(),
                                            [](const auto& action) { return action->Enabled(); });
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    // The first match in description order wins. Actions without an id are never matched by id, so
    // an empty search text can't pick one that way.
    for (const auto& action : actions_)
        if (action->Name() == nameOrId || (!action->Id().empty() && action->Id() == nameOrId))
            return action.get();
    return nullptr;
}

}  // namespace engine
