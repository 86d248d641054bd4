#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputActionMap.h"

namespace engine {

// One user's copy of an authored action set: its maps and actions with their
// own enabled state and listeners.
class InputActionSet {
public:
    explicit InputActionSet(const InputActionSetDescription& description);
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps_; }
    // Every action of every map, in authored order.
    const std::vector<InputAction*>& Actions() const { return actions_; }
    auto begin() const { return actions_.begin(); }
    auto end() const { return actions_.end(); }
    const std::vector<std::string>& ControlSchemes() const { return controlSchemes_; }
    // Every binding of every action, in authored order; FindBinding indexes into it.
    const std::vector<InputBindingDescription>& Bindings() const { return bindings_; }

    // Only bindings that match the mask are read (an empty path or group in the
    // mask matches any); none means all of them.
    std::optional<InputBindingDescription> bindingMask;
    // The device kinds ("Gamepad", "Touchscreen", "Pointer") the set may read;
    // none means every device.
    std::optional<std::vector<std::string>> devices;

    void Enable();
    void Disable();
    bool Contains(const InputAction* action) const;

    // "Map", or its id; null when the set has none.
    InputActionMap* FindMap(std::string_view nameOrId) const;
    // "Action", "Map/Action", or the action's id; the first match in authored order, or null.
    InputAction* FindAction(std::string_view nameOrId) const;
    // The same lookup, failing with the set's name and the actions it has.
    Result<InputAction*> LookUpAction(std::string_view nameOrId) const;
    // Index into Bindings() of the first binding that matches the mask, with its
    // action; -1 and null when none does.
    int FindBinding(const InputBindingDescription& mask, InputAction*& action) const;

    // Whether a binding on a device of this kind is read under the mask and device filter.
    bool Uses(const InputBindingDescription& binding, std::string_view device) const;

private:
    std::string name_;
    std::vector<std::string> controlSchemes_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputAction*> actions_;
    std::vector<InputBindingDescription> bindings_;
    std::vector<InputAction*> bindingActions_;
};

}  // namespace engine
