#pragma once

#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/math/Vector2.h"

namespace engine {

// What the actions read from a gamepad. Sticks run from -1 to 1 on each axis,
// with up and right positive.
struct GamepadState {
    Vector2 leftStick;
    Vector2 rightStick;
};

// The connected gamepads, in connection order: SDL game controllers (polled
// each frame while SDL's game controller subsystem runs) and virtual ones
// (the on-screen stick is one). "<Gamepad>" in a binding reads the stick
// pushed furthest over all of them, so a pad at rest never masks another.
class Gamepads : public EngineSystem {
public:
    explicit Gamepads(Engine& engine) : EngineSystem(engine) {}
    ~Gamepads() override;

    static Gamepads& Current();

    void BeginFrame() override;

    // Of all connected pads, the left (right) stick pushed furthest; the first
    // pad's on a tie; zero with none.
    Vector2 LeftStick() const;
    Vector2 RightStick() const;
    size_t Count() const { return pads_.size(); }
    // The sticks of the SDL controllers alone (the furthest of each), as this frame read them: what
    // a recording keeps of a gamepad, the virtual pads being driven by touches it already has.
    GamepadState SdlControllers() const;

private:
    friend class VirtualGamepad;
    struct Pad {
        std::string name;
        GamepadState state;
        void* sdlController = nullptr;  // null for virtual pads
        const void* virtualOwner = nullptr;
    };

    Vector2 Furthest(Vector2 GamepadState::*stick, bool sdlOnly = false) const;
    void PollSdlControllers();
    void CloseSdlControllers();

    std::vector<Pad> pads_;
};

// A gamepad driven by code, for tests and the automation driver: connected
// while it lives, to the engine current when it was made.
class VirtualGamepad {
public:
    explicit VirtualGamepad(std::string name = "Virtual Gamepad");
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    void SetLeftStick(Vector2 value) { State().leftStick = value; }
    void SetRightStick(Vector2 value) { State().rightStick = value; }

private:
    GamepadState& State();
    Gamepads& pads_;
};

}  // namespace engine
