#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputActionSet.h"

namespace engine {

namespace {

// The actions that read their controls each frame. Entries that go during a
// pass are nulled and swept after it, so a listener may enable or disable
// actions without the pass allocating or skipping any.
struct EnabledList {
    std::vector<InputAction*> actions;
    bool updating = false;
    bool dirty = false;
};

EnabledList& EnabledActions() {
    static EnabledList list;
    return list;
}

void Forget(InputAction* action) {
    EnabledList& list = EnabledActions();
    auto it = std::find(list.actions.begin(), list.actions.end(), action);
    if (it == list.actions.end()) return;
    if (list.updating) {
        *it = nullptr;
        list.dirty = true;
    } else {
        list.actions.erase(it);
    }
}

float SqrLength(Vector2 v) {
    return v.x * v.x + v.y * v.y;
}

}  // namespace

InputAction::InputAction(InputActionMap& map, const InputActionDescription& description)
    : map_(map), description_(description) {
    for (const InputBindingDescription& binding : description_.bindings)
        bound_.push_back({FindInputControl(binding.path), {}});
}

InputAction::~InputAction() {
    Forget(this);
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    // Without the initial check a control held since before the enabling is
    // not reported until it changes; with it, the first update reports it.
    const bool checkInitialState =
        description_.kind == InputActionKind::Value && description_.initialStateCheck;
    control_ = checkInitialState ? Vector2{} : ReadControls(CurrentInputDevices());
    EnabledActions().actions.push_back(this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    Forget(this);
    if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
        value_ = {};
        Raise(cancelled, InputActionPhase::Cancelled, 0.0);
    }
    phase_ = InputActionPhase::Disabled;
    value_ = {};
}

void InputAction::UpdateEnabled(const InputDevices& devices, double time) {
    EnabledList& list = EnabledActions();
    list.updating = true;
    const size_t count = list.actions.size();  // actions enabled during the pass start next frame
    for (size_t i = 0; i < count; ++i)
        if (InputAction* action = list.actions[i]) action->Update(devices, time);
    list.updating = false;
    if (list.dirty) std::erase(list.actions, nullptr);
    list.dirty = false;
}

Vector2 InputAction::ReadControls(const InputDevices& devices) {
    const InputActionSet& set = map_.Set();
    Vector2 strongest;
    for (size_t i = 0; i < bound_.size(); ++i) {
        Bound& bound = bound_[i];
        if (!bound.control || !set.Uses(description_.bindings[i], bound.control->device)) continue;
        if (std::optional<Vector2> value = bound.control->read(devices)) bound.last = *value;
        // Pass-through actions follow their first usable binding; value actions the strongest.
        if (description_.kind == InputActionKind::PassThrough) return bound.last;
        if (SqrLength(bound.last) > SqrLength(strongest)) strongest = bound.last;
    }
    return strongest;
}

void InputAction::Update(const InputDevices& devices, double time) {
    if (!enabled_) return;
    const Vector2 previous = control_;
    control_ = ReadControls(devices);
    if (control_ == previous) return;
    if (description_.kind == InputActionKind::PassThrough) {
        value_ = control_;
        Raise(performed, InputActionPhase::Performed, time);
        return;
    }
    const bool wasActuated =
        phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    const bool actuated = SqrLength(control_) > 0.0f;
    value_ = control_;
    if (actuated && !wasActuated) {
        Raise(started, InputActionPhase::Started, time);
        if (!enabled_) return;  // a listener may switch the action off
        Raise(performed, InputActionPhase::Performed, time);
    } else if (actuated) {
        Raise(performed, InputActionPhase::Performed, time);
    } else if (wasActuated) {
        Raise(cancelled, InputActionPhase::Cancelled, time);
        if (enabled_) phase_ = InputActionPhase::Waiting;
    }
}

void InputAction::Raise(Notification& notification, InputActionPhase phase, double time) {
    phase_ = phase;
    notification.Raise(CallbackContext{this, phase, value_, time});
}

}  // namespace engine
