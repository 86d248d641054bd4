#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class Input;
class Gamepads;

// Where bound controls are read from in a frame. Either may be absent (an
// engine without gamepads); its controls then read as at rest.
struct InputDevices {
    const Input* input = nullptr;
    const Gamepads* gamepads = nullptr;
};

// The devices of the current engine; none when no engine runs.
InputDevices CurrentInputDevices();

// A control that bindings name by path, "<Device>/control":
//   <Gamepad>/leftStick, <Gamepad>/rightStick   the sticks, of the pad pushed furthest
//   <Touchscreen>/position                      the first finger of the touch list
//   <Pointer>/position                          the mouse pointer
struct InputControl {
    std::string_view path;
    std::string_view device;
    // Nothing while the control has no value to give (no finger down): the
    // binding then keeps the last one, as a touchscreen remembers where it was touched.
    std::optional<Vector2> (*read)(const InputDevices& devices);
};

// Null for a path that names no control.
const InputControl* FindInputControl(std::string_view path);
// "<Gamepad>/leftStick, ..." for error messages.
std::string KnownInputControlPaths();

}  // namespace engine
