#pragma once

#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
class VirtualGamepad;

// A thumb stick drawn on the screen for players without a gamepad. A press
// (a finger or the mouse button) that begins inside its rect takes hold of
// it; while held, the knob follows the press within `movementRange` and the
// stick's own gamepad reports that deflection on its left stick, so actions
// bound to "<Gamepad>/leftStick" read it as they read a real pad. Releasing
// recentres it. Presses that begin elsewhere pass it by.
class OnScreenStick : public Component {
public:
    float movementRange = 180.0f;  // reference pixels from the centre to full deflection
    Handle<SceneObject> knob;      // moved with the press; optional

    OnScreenStick();
    ~OnScreenStick() override;

    void OnEnable() override;
    void OnDisable() override;

    // -1..1 on each axis, up and right positive; zero while not held.
    Vector2 Value() const { return value_; }
    bool IsHeld() const { return holder_.has_value(); }

    // Frame step 1, after the input is read: every enabled stick follows its press.
    static void UpdateAll();

private:
    static constexpr int kPointer = -1;  // the holder when the mouse holds the stick

    void Follow();
    void SetValue(Vector2 offsetInReferencePixels);

    std::optional<int> holder_;  // the finger id, or kPointer
    Vector2 value_;
    std::unique_ptr<VirtualGamepad> gamepad_;
};

}  // namespace engine
