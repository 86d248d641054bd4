#pragma once

#include <string>
#include <vector>

#include "engine/events/StaticEvent.h"
#include "engine/input/InputActionSetDescription.h"
#include "engine/input/InputControls.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputActionMap;
struct InputControl;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Cancelled };

// One named action of an action set: reads its bound controls once a frame
// while enabled (frame step 1, after the devices) and reports changes through
// its three notifications.
class InputAction {
public:
    // What a notification hands its listeners.
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        Vector2 value;
        double time = 0.0;  // game time of the frame
        Vector2 ReadValue() const { return value; }
    };
    // An ordered listener list per action (same rules as the game's static events).
    using Notification = StaticEvent<const CallbackContext&>;

    InputAction(InputActionMap& map, const InputActionDescription& description);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    Notification started;
    Notification performed;
    Notification cancelled;

    const std::string& Name() const { return description_.name; }
    const std::string& Id() const { return description_.id; }
    InputActionKind Kind() const { return description_.kind; }
    bool InitialStateCheck() const { return description_.initialStateCheck; }
    const std::vector<InputBindingDescription>& Bindings() const { return description_.bindings; }
    InputActionMap& Map() const { return map_; }

    bool Enabled() const { return enabled_; }
    InputActionPhase Phase() const { return phase_; }
    // The value last reported; zero at rest and while disabled.
    Vector2 ReadValue() const { return value_; }

    void Enable();
    // Cancels an action in progress, then stops reading its controls.
    void Disable();

    // Reads every enabled action of every set (the engine's input step).
    static void UpdateEnabled(const InputDevices& devices, double time);
    void Update(const InputDevices& devices, double time);

private:
    struct Bound {
        const InputControl* control;
        Vector2 last;  // held while the control has nothing to give
    };

    Vector2 ReadControls(const InputDevices& devices);
    void Raise(Notification& notification, InputActionPhase phase, double time);

    InputActionMap& map_;
    InputActionDescription description_;
    std::vector<Bound> bound_;
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 value_;
    Vector2 control_;  // the controls' value at the last update
};

}  // namespace engine
