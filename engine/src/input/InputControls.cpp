/*
 * Links control paths such as "<Gamepad>/leftStick" to functions that read the current value from
 * the input devices. FindInputControl looks a path up in one fixed table, which the JSON loader
 * also uses to reject unknown paths.
 */
#include "engine/input/InputControls.h"

#include <array>

#include "engine/Engine.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Without gamepads a stick reads as centred, not as having no value. The two position readers
// below differ: they return nothing when there is no source.
std::optional<Vector2> LeftStick(const InputDevices& devices) {
    return devices.gamepads ? devices.gamepads->LeftStick() : Vector2{};
}

std::optional<Vector2> RightStick(const InputDevices& devices) {
    return devices.gamepads ? devices.gamepads->RightStick() : Vector2{};
}

std::optional<Vector2> TouchPosition(const InputDevices& devices) {
    // The count must be checked first, because touch 0 exists only while there is at least one
    // touch.
    if (!devices.input || devices.input->TouchCount() == 0) return std::nullopt;
    return devices.input->GetTouch(0).position;
}

std::optional<Vector2> PointerPosition(const InputDevices& devices) {
    if (!devices.input) return std::nullopt;
    return devices.input->PointerPosition();
}

// A new control needs a reader function and a row here; lookup and the error listing both follow
// from the table. It lasts for the whole program, so pointers from FindInputControl stay valid.
constexpr std::array kControls{
    InputControl{"<Gamepad>/leftStick", "Gamepad", &LeftStick},
    InputControl{"<Gamepad>/rightStick", "Gamepad", &RightStick},
    InputControl{"<Touchscreen>/position", "Touchscreen", &TouchPosition},
    InputControl{"<Pointer>/position", "Pointer", &PointerPosition},
};

}  // namespace

InputDevices CurrentInputDevices() {
    if (!Engine::HasCurrent()) return {};
    const Engine& engine = Engine::Current();
    return {engine.GetSystem<Input>(), engine.GetSystem<Gamepads>()};
}

const InputControl* FindInputControl(std::string_view path) {
    for (const InputControl& control : kControls)
        if (control.path == path) return &control;
    return nullptr;
}

std::string KnownInputControlPaths() {
    std::string paths;
    for (const InputControl& control : kControls)
        paths += (paths.empty() ? "" : ", ") + std::string(control.path);
    return paths;
}

}  // namespace engine
