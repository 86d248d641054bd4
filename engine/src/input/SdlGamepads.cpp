// The SDL side of Gamepads: controllers are opened as they appear and closed
// as they go, by polling, so the window loop needs no gamepad events.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Gamepads.h"

namespace engine {

namespace {

constexpr float kDeadZone = 0.1f;  // resting sticks drift a little

// SDL axis values run from -32768 to 32767, so full negative travel divides to slightly below -1
// and needs the clamp.
float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return std::clamp(float(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, -1.0f, 1.0f);
}

// SDL's y axis points down; ours points up.
Vector2 Stick(SDL_GameController* controller, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
    const Vector2 value{Axis(controller, x), -Axis(controller, y)};
    const float length = std::sqrt(value.x * value.x + value.y * value.y);
    // The dead zone applies to the length, not to each axis: (0.06, 0.06) has length 0.085 and
    // becomes zero, while (0.3, 0.05) keeps its small y.
    if (length < kDeadZone) return {};
    // A full diagonal of (1, 1) has length 1.41 and is scaled to about (0.71, 0.71), so no
    // direction exceeds length 1.
    return length > 1.0f ? value / length : value;
}

}  // namespace

void Gamepads::PollSdlControllers() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // Pads without an SDL controller come from elsewhere and are kept. The others are closed in
    // the predicate, just before their entry and its handle are removed.
    std::erase_if(pads_, [](const Pad& pad) {
        auto* controller = static_cast<SDL_GameController*>(pad.sdlController);
        if (!controller || SDL_GameControllerGetAttached(controller)) return false;
        SDL_GameControllerClose(controller);
        return true;
    });
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        // A device index can shift when another device goes, so open pads are recognised by
        // instance id. Without this test every poll would add the same controller again.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        const bool known = std::any_of(pads_.begin(), pads_.end(), [id](const Pad& pad) {
            auto* controller = static_cast<SDL_GameController*>(pad.sdlController);
            return controller &&
                   SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id;
        });
        if (known) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
            const char* name = SDL_GameControllerName(controller);
            // SDL may have no name for a controller, and a string must not be built from a null
            // pointer.
            pads_.push_back({name ? name : "Gamepad", {}, controller, nullptr});
        }
    }
    // Reading comes after opening, so a new controller has its stick values in the same poll.
    for (Pad& pad : pads_) {
        auto* controller = static_cast<SDL_GameController*>(pad.sdlController);
        if (!controller) continue;
        pad.state.leftStick =
            Stick(controller, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
        pad.state.rightStick =
            Stick(controller, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    }
}

void Gamepads::CloseSdlControllers() {
    for (Pad& pad : pads_)
        if (pad.sdlController)
            SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.sdlController));
    // The handles are closed by now, so their pads must go; a later poll would otherwise pass them
    // to SDL. Pads from other sources stay.
    std::erase_if(pads_, [](const Pad& pad) { return pad.sdlController != nullptr; });
}

}  // namespace engine
