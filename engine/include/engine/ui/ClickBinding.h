#pragma once

#include <string>

#include "engine/content/FieldCodec.h"

namespace engine {

// An authored click target: the component of `action`'s type on `target`,
// and its registered action, e.g. {"target": "magnet", "action": "ResourceButton.onClick"}.
struct ClickBinding {
    Handle<SceneObject> target;
    std::string action;

    // Runs the action; false when the target or its component has gone.
    bool Run() const;
};

template <>
struct FieldCodec<ClickBinding> {
    static std::string TypeName() {
        return "click binding {\"target\": object id, \"action\": \"Type.method\"}";
    }
    static Result<> Read(const Json& value, ClickBinding& out, ReadContext& context);
    static Json Write(const ClickBinding& value) {
        return Json{{"target", nullptr}, {"action", value.action}};
    }
};

}  // namespace engine
