#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class InputActionSet;

// A named group of actions of a set, enabled and disabled together.
class InputActionMap {
public:
    InputActionMap(InputActionSet& set, const InputActionMapDescription& description);

    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    InputActionSet& Set() const { return set_; }
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }

    void Enable();
    void Disable();
    // True while every action of the map is enabled.
    bool Enabled() const;

    // By name or id; null when there is none.
    InputAction* FindAction(std::string_view nameOrId) const;

private:
    InputActionSet& set_;
    std::string name_;
    std::string id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine
