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

const GamepadState* Gamepads::First() const {
    return pads_.empty() ? nullptr : &pads_.front().state;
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
