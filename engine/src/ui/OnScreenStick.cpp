/*
 * Lets a finger or the pointer drag a knob and feeds the result to a virtual gamepad that exists
 * while the stick is enabled. Once a frame UpdateAll has each enabled stick find its holder,
 * follow it and pass the offset from its centre to SetValue, which sets both gamepad and knob. The
 * holder is kept in holder_ from press to lift, so a drag may leave the stick's rect.
 */
#include "engine/ui/OnScreenStick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

PD_COMPONENT(OnScreenStick, "A thumb stick on the screen that drives a gamepad's left stick.") {
    fields.Add("movementRange", &OnScreenStick::movementRange);
    fields.Add("knob", &OnScreenStick::knob);
}

namespace {

// The sticks that are enabled now, in the order they were enabled.
std::vector<Handle<OnScreenStick>>& EnabledSticks() {
    // Made on first use, so it does not depend on the order in which statics of other files are
    // set up.
    static std::vector<Handle<OnScreenStick>> sticks;
    return sticks;
}

// Runs the sticks right after the input and before the actions read the pads.
class OnScreenSticks : public EngineSystem {
public:
    explicit OnScreenSticks(Engine& engine) : EngineSystem(engine) {}
    void BeginFrame() override { OnScreenStick::UpdateAll(); }
};

}  // namespace

PD_REGISTER_ENGINE_SYSTEM(OnScreenSticks, 1);

OnScreenStick::OnScreenStick() = default;
OnScreenStick::~OnScreenStick() = default;

void OnScreenStick::OnEnable() {
    gamepad_ = std::make_unique<VirtualGamepad>("On-screen Stick");
    EnabledSticks().push_back(this);
}

// The value is zeroed while the gamepad still exists, so that the pad's stick and the knob both
// return to the centre before the pad goes.
void OnScreenStick::OnDisable() {
    std::erase(EnabledSticks(), Handle<OnScreenStick>(this));
    holder_.reset();
    SetValue({});
    gamepad_.reset();
}

void OnScreenStick::UpdateAll() {
    auto& sticks = EnabledSticks();
    // Handles whose stick is gone are dropped first, because the loop below uses Get() without a
    // null check.
    std::erase_if(sticks, [](const Handle<OnScreenStick>& stick) { return !stick.Get(); });
    for (const Handle<OnScreenStick>& stick : sticks) stick.Get()->Follow();
}

void OnScreenStick::Follow() {
    const Input& input = Input::Current();
    const UILayout layout = UIEventSystem::Current().Layout();
    const std::optional<Rect> rect = layout.ScreenRectOf(*Owner());
    if (!rect) return;
    // Only a press that begins inside the rect takes the stick; a finger sliding in from outside
    // does not. Touches are tried before the pointer.
    if (!holder_) {
        for (const Touch& touch : input.Touches())
            if (touch.phase == TouchPhase::Began && rect->Contains(touch.position)) {
                holder_ = touch.fingerId;
                break;
            }
        if (!holder_ && input.PrimaryButtonDown() && rect->Contains(input.PointerPosition()))
            holder_ = kPointer;
        if (!holder_) return;
    }
    std::optional<Vector2> at;
    bool lifted = false;
    if (*holder_ == kPointer) {
        at = input.PointerPosition();
        lifted = !input.PrimaryButtonHeld();
    } else {
        const auto& touches = input.Touches();
        auto it = std::find_if(touches.begin(), touches.end(),
                               [this](const Touch& touch) { return touch.fingerId == *holder_; });
        if (it != touches.end()) at = it->position;
        // A finger missing from the list counts as lifted, so the stick cannot stay held by a
        // touch whose end was not seen.
        lifted = it == touches.end() || it->phase == TouchPhase::Ended ||
                 it->phase == TouchPhase::Cancelled;
    }
    if (lifted || !at) {
        holder_.reset();
        SetValue({});
        return;
    }
    const Canvas* canvas = Owner()->GetComponentInParent<Canvas>();
    const float scale = canvas ? layout.ScaleOf(*canvas) : 1.0f;
    const Vector2 centre = (rect->min + rect->max) * 0.5f;
    // Screen pixels become canvas units: at scale 2, a finger 100 pixels from the centre gives 50.
    // The lower bound keeps a zero scale from dividing by zero.
    SetValue((*at - centre) / std::max(scale, 1e-6f));
}

void OnScreenStick::SetValue(Vector2 offset) {
    const float range = std::max(movementRange, 1e-3f);
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // An offset past the range is shortened but keeps its direction: with range 50, (60, 80) has
    // length 100 and becomes (30, 40), so the value is (0.6, -0.8). The knob gets (30, 40), with y
    // not flipped.
    if (length > range) offset = offset * (range / length);
    value_ = Vector2{offset.x / range, -offset.y / range};  // the screen's y runs down
    if (gamepad_) gamepad_->SetLeftStick(value_);
    if (SceneObject* knobObject = knob.Get())
        if (auto* layout = knobObject->GetComponent<RectTransform>())
            layout->anchoredPosition = offset;
}

}  // namespace engine
