/*
 * Keeps one list of pads, real SDL controllers and virtual ones alike, and answers stick queries
 * with the pad pushed furthest. SDL pads are polled at the start of a frame, while a
 * VirtualGamepad adds its own entry when built, writes to it through State and erases it when
 * destroyed.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

PD_REGISTER_ENGINE_SYSTEM(Gamepads, 0);

Gamepads::~Gamepads() {
    CloseSdlControllers();
}

Gamepads& Gamepads::Current() {
    return *Engine::Current().GetSystem<Gamepads>();
}

void Gamepads::BeginFrame() {
    PollSdlControllers();
}

Vector2 Gamepads::Furthest(Vector2 GamepadState::*stick, bool sdlOnly) const {
    Vector2 furthest;
    float furthestSquared = 0.0f;
    for (const Pad& pad : pads_) {
        if (sdlOnly && !pad.sdlController) continue;
        const Vector2 value = pad.state.*stick;
        const float squared = value.x * value.x + value.y * value.y;
        // Squares order lengths without a root: (0.6, 0) gives 0.36 and loses to (0, -0.8) with
        // 0.64. On a tie the earlier pad stays.
        if (squared > furthestSquared) {
            furthest = value;
            furthestSquared = squared;
        }
    }
    return furthest;
}

Vector2 Gamepads::LeftStick() const {
    return Furthest(&GamepadState::leftStick);
}

Vector2 Gamepads::RightStick() const {
    return Furthest(&GamepadState::rightStick);
}

GamepadState Gamepads::SdlControllers() const {
    // Each stick is chosen separately, so the two may come from different controllers.
    return {Furthest(&GamepadState::leftStick, true), Furthest(&GamepadState::rightStick, true)};
}

VirtualGamepad::VirtualGamepad(std::string name) : pads_(Gamepads::Current()) {
    pads_.pads_.push_back({std::move(name), {}, nullptr, this});
}

VirtualGamepad::~VirtualGamepad() {
    std::erase_if(pads_.pads_,
                  [this](const Gamepads::Pad& pad) { return pad.virtualOwner == this; });
}

GamepadState& VirtualGamepad::State() {
    auto it = std::find_if(pads_.pads_.begin(), pads_.pads_.end(),
                           [this](const Gamepads::Pad& pad) { return pad.virtualOwner == this; });
    return it->state;
}

}  // namespace engine
