#pragma once

#include <memory>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/input/InputActionSet.h"
#include "engine/scene/Component.h"

namespace engine {

// Gives its object a user's own copy of an action set, made when the object
// wakes. While the component is enabled its default map is enabled (the whole
// set when no map is named).
class PlayerInput : public Component {
public:
    AssetRef<InputActionSetDescription> actions;
    std::string defaultActionMap;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Null without an authored set, or before the object first woke.
    InputActionSet* ActionSet() const { return set_.get(); }

private:
    std::unique_ptr<InputActionSet> set_;
};

}  // namespace engine
