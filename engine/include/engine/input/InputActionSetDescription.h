#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetRef.h"

namespace engine {

// How an action reports its bound controls:
//   Value        started when the control leaves rest, performed on every
//                change while held, cancelled when it comes back to rest
//   PassThrough  performed on every change of the control, rest included
enum class InputActionKind { Value, PassThrough };

struct InputBindingDescription {
    std::string path;    // "<Gamepad>/leftStick"
    std::string groups;  // control schemes, ";"-separated; empty for none
};

struct InputActionDescription {
    std::string name;
    std::string id;  // optional; lookups take it as well as the name
    InputActionKind kind = InputActionKind::Value;
    // Value actions only: report a control already held when the action is
    // enabled, instead of waiting for it to change.
    bool initialStateCheck = false;
    std::vector<InputBindingDescription> bindings;
};

struct InputActionMapDescription {
    std::string name;
    std::string id;
    std::vector<InputActionDescription> actions;
};

// An input action set as authored in content/input/NAME.json:
//   {"name": "Joystick Controls",
//    "controlSchemes": [],
//    "maps": [{"name": "Player", "actions": [
//       {"name": "Move", "kind": "value", "valueType": "vector2", "initialStateCheck": true,
//        "bindings": [{"path": "<Gamepad>/leftStick"}]}]}]}
// Actions carry 2D vector values ("valueType" may be left out). The runtime
// sets (InputActionSet) are built from it, one per user.
struct InputActionSetDescription {
    std::string name;
    std::vector<std::string> controlSchemes;
    std::vector<InputActionMapDescription> maps;

    // Fails naming the map, the action and the key at fault.
    static Result<std::unique_ptr<InputActionSetDescription>> Parse(const nlohmann::json& document);
};

template <>
struct AssetTraits<InputActionSetDescription> {
    static constexpr const char* kind = "input action set";
    static constexpr const char* folder = "input";
    static constexpr const char* extension = ".json";
    static Result<std::unique_ptr<InputActionSetDescription>> Load(
        const std::filesystem::path& file);
};

}  // namespace engine
