// Frame step 1, after the pointer, touches and gamepads are read and the
// on-screen sticks have followed them: every enabled action looks at its
// controls and reports what changed.
#include "engine/Engine.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"

namespace engine {

namespace {

class InputActionUpdater : public EngineSystem {
public:
    explicit InputActionUpdater(Engine& engine) : EngineSystem(engine) {}

    void BeginFrame() override {
        InputAction::UpdateEnabled({engine_.GetSystem<Input>(), engine_.GetSystem<Gamepads>()},
                                   engine_.Time().time);
    }
};

}  // namespace

PD_REGISTER_ENGINE_SYSTEM(InputActionUpdater, 3);

}  // namespace engine
