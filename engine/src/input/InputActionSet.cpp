/*
 * Builds the maps and actions of a set from its description and answers lookups by name, id or
 * binding mask. The maps own the actions; the flat lists made beside them hold plain pointers and
 * binding copies in map, action, binding order. Actions come back through Uses when reading their
 * controls, so a change to the mask or the devices counts from their next read.
 */
#include "engine/input/InputActionSet.h"

#include <algorithm>

namespace engine {

namespace {

// Compares whole entries between semicolons: in "Pad;Keyboard", "Pad" is found but "Key" is not.
bool InGroups(std::string_view groups, std::string_view group) {
    while (!groups.empty()) {
        const size_t end = groups.find(';');
        if (groups.substr(0, end) == group) return true;
        if (end == std::string_view::npos) break;
        groups.remove_prefix(end + 1);
    }
    return false;
}

// An empty field in the mask accepts anything, so a mask with both fields empty matches every
// binding.
bool Matches(const InputBindingDescription& mask, const InputBindingDescription& binding) {
    return (mask.path.empty() || mask.path == binding.path) &&
           (mask.groups.empty() || InGroups(binding.groups, mask.groups));
}

}  // namespace

InputActionSet::InputActionSet(const InputActionSetDescription& description)
    : name_(description.name), controlSchemes_(description.controlSchemes) {
    for (const InputActionMapDescription& map : description.maps) {
        maps_.push_back(std::make_unique<InputActionMap>(*this, map));
        for (const auto& action : maps_.back()->Actions()) {
            actions_.push_back(action.get());
            for (const InputBindingDescription& binding : action->Bindings()) {
                // bindings_ and bindingActions_ grow together: FindBinding uses one index for
                // both.
                bindings_.push_back(binding);
                bindingActions_.push_back(action.get());
            }
        }
    }
}

void InputActionSet::Enable() {
    for (const auto& map : maps_) map->Enable();
}

void InputActionSet::Disable() {
    for (const auto& map : maps_) map->Disable();
}

bool InputActionSet::Contains(const InputAction* action) const {
    return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
}

InputActionMap* InputActionSet::FindMap(std::string_view nameOrId) const {
    for (const auto& map : maps_)
        if (map->Name() == nameOrId || (!map->Id().empty() && map->Id() == nameOrId))
            return map.get();
    return nullptr;
}

InputAction* InputActionSet::FindAction(std::string_view nameOrId) const {
    return LookUpAction(nameOrId).ValueOr(nullptr);
}

Result<InputAction*> InputActionSet::LookUpAction(std::string_view nameOrId) const {
    // "Map/Action" looks in that map alone, split at the first slash. A bare name or id searches
    // the maps in order, and the first match wins.
    if (const size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (InputActionMap* map = FindMap(nameOrId.substr(0, slash)))
            if (InputAction* action = map->FindAction(nameOrId.substr(slash + 1))) return action;
    } else {
        for (const auto& map : maps_)
            if (InputAction* action = map->FindAction(nameOrId)) return action;
    }
    // Reached only when nothing matched; the error lists every action as map/action.
    std::string known;
    for (const auto& map : maps_)
        for (const auto& action : map->Actions())
            known += (known.empty() ? "" : ", ") + map->Name() + "/" + action->Name();
    return Fail("no action \"" + std::string(nameOrId) + "\" in action set \"" + name_ +
                "\" (it has: " + (known.empty() ? "none" : known) + ")");
}

int InputActionSet::FindBinding(const InputBindingDescription& mask, InputAction*& action) const {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (Matches(mask, bindings_[i])) {
            action = bindingActions_[i];
            return int(i);
        }
    action = nullptr;
    return -1;
}

bool InputActionSet::Uses(const InputBindingDescription& binding, std::string_view device) const {
    if (bindingMask && !Matches(*bindingMask, binding)) return false;
    // No device list means any device will do, but a list that is present and empty rules out all
    // of them.
    return !devices || std::find(devices->begin(), devices->end(), device) != devices->end();
}

}  // namespace engine
