/*
 * Turns pointer and touch input into button clicks. Each frame BeginFrame hit-tests new presses,
 * remembers the button under each, and on release gathers a click if the same button is still
 * topmost there. A hit test walks the outermost canvases in sorting order and each tree depth
 * first, and a later hit replaces an earlier one, so what is found last is on top. The reserved
 * vectors are reused from frame to frame.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIPanel.h"

namespace engine {

PD_REGISTER_ENGINE_SYSTEM(UIEventSystem, 2);

UIEventSystem::UIEventSystem(Engine& engine) : EngineSystem(engine) {
    touchPresses_.reserve(10);
    clicks_.reserve(10);
    canvases_.reserve(16);
}

UIEventSystem& UIEventSystem::Current() {
    return *Engine::Current().GetSystem<UIEventSystem>();
}

namespace {

struct HitSearch {
    const UILayout& layout;
    const Canvas& canvas;
    Vector2 point;
    // The topmost widget under the point so far: a button, or a panel (null button).
    bool hit = false;
    Button* button = nullptr;

    void Visit(const SceneObject& object, const Rect& rect) {
        if (rect.Contains(point)) {
            Button* found = object.GetComponent<Button>();
            // A disabled button counts as absent, though a panel on the same object can still stop
            // the press.
            if (found && !found->IsEnabled()) found = nullptr;
            const UIPanel* panel = object.GetComponent<UIPanel>();
            if (found || (panel && !panel->letsPressesThrough)) {
                // A panel stores null here, which hides a button found beneath it.
                hit = true;
                button = found;
            }
        }
        // Children are visited even when the point misses this rect, as they may extend beyond it.
        for (const SceneObject* child : object.Children())
            if (child->ActiveSelf() && !child->IsDestroyed())
                Visit(*child, layout.ChildRect(*child, rect, canvas));
    }
};

// A nested canvas is reached through the walk of the outer one, so starting from it as well would
// visit it twice.
bool UnderAnotherCanvas(const Canvas& canvas) {
    const SceneObject* parent = canvas.Owner()->Parent();
    return parent && parent->GetComponentInParent<Canvas>();
}

}  // namespace

Button* UIEventSystem::ButtonAt(Vector2 point) const {
    Button* button = nullptr;
    HitAt(point, button);
    return button;
}

bool UIEventSystem::HitAt(Vector2 point, Button*& topmost) const {
    // By sorting order, scene order among equals (an insertion sort: a few
    // canvases, and no buffer to allocate as std::stable_sort would).
    canvases_.clear();
    engine_.ForEachObjectOfType<Canvas>([this](const Canvas* canvas) {
        if (UnderAnotherCanvas(*canvas)) return;
        auto at = canvases_.end();
        while (at != canvases_.begin() && (*(at - 1))->sortingOrder > canvas->sortingOrder) --at;
        canvases_.insert(at, canvas);
    });
    const UILayout layout = Layout();
    topmost = nullptr;
    bool hit = false;
    for (const Canvas* canvas : canvases_) {
        // Each canvas gets a fresh search, and one without a hit leaves the result from the
        // canvases below it untouched.
        HitSearch search{layout, *canvas, point};
        search.Visit(*canvas->Owner(), layout.CanvasRect());
        if (search.hit) {
            hit = true;
            topmost = search.button;
        }
    }
    return hit;
}

void UIEventSystem::BeginFrame() {
    Input* input = engine_.GetSystem<Input>();
    if (!input) return;
    // Clicks are gathered during the hit tests and run after the last, so no click handler changes
    // the tree between them.
    clicks_.clear();
    // Sliding off before lifting gives no click, and two fingers released on one button in the
    // same frame give one.
    const auto release = [&](Handle<Button> pressed, Vector2 at) {
        if (Button* button = pressed.Get();
            button && ButtonAt(at) == button &&
            std::find(clicks_.begin(), clicks_.end(), pressed) == clicks_.end())
            clicks_.push_back(pressed);
    };
    const auto forget = [this](int finger) {
        std::erase_if(touchPresses_, [finger](const auto& press) { return press.first == finger; });
    };
    // A press that lands on the UI is claimed for it: the game below never sees it.
    const auto press = [&](Vector2 at, auto claim) {
        // Over a blocking panel the press is claimed but the handle stays empty, so its release
        // clicks nothing.
        Button* button = nullptr;
        if (HitAt(at, button)) claim();
        return Handle<Button>(button);
    };
    // Down is handled before up, so a press and release within one frame still click.
    if (input->PrimaryButtonDown())
        pointerPress_ = press(input->PointerPosition(), [input] { input->ClaimPointerForUI(); });
    if (input->PrimaryButtonUp()) {
        release(pointerPress_, input->PointerPosition());
        pointerPress_ = {};
    }
    for (const Touch& touch : input->Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                PressOf(touch.fingerId) =
                    press(touch.position, [&] { input->ClaimTouchForUI(touch.fingerId); });
                break;
            case TouchPhase::Ended:
                // The press is read before it is forgotten. For a finger with no recorded press,
                // PressOf adds an empty handle, which clicks nothing.
                release(PressOf(touch.fingerId), touch.position);
                forget(touch.fingerId);
                break;
            // A cancelled touch drops its press without a click.
            case TouchPhase::Cancelled:
                forget(touch.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
    // A click may hide or destroy the next button: each is looked up again.
    for (const Handle<Button>& click : clicks_)
        if (Button* button = click.Get()) button->Click();
}

// Finds the finger's entry or adds an empty one. The reference lasts only until touchPresses_ next
// grows or has entries erased.
Handle<Button>& UIEventSystem::PressOf(int finger) {
    for (auto& [pressed, button] : touchPresses_)
        if (pressed == finger) return button;
    return touchPresses_.emplace_back(finger, Handle<Button>{}).second;
}

}  // namespace engine
