#pragma once

#include <functional>

namespace engine {

// Every process-wide value of the game and the engine (current instances, the screen size,
// class-wide events, lists of what was reported once, fallback stores) registers how it goes
// back to a fresh process's. Tests reset them all before each test and before each run of the
// game they make in process; the game itself never does.
class StaticState {
public:
    using Reset = std::function<void()>;

    // `owner` names the registration, for a value that goes before the process ends.
    static void Register(const void* owner, Reset reset);
    static void Unregister(const void* owner);
    static void ResetAll();
};

// Registers a reset from a static initialiser: `const StaticReset kReset{[] { ... }};`.
struct StaticReset {
    explicit StaticReset(StaticState::Reset reset) {
        StaticState::Register(this, std::move(reset));
    }
};

}  // namespace engine
