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
            if (found && !found->IsEnabled()) found = nullptr;
            if (found || object.GetComponent<UIPanel>()) {
                hit = true;
                button = found;
            }
        }
        for (const SceneObject* child : object.Children())
            if (child->ActiveSelf() && !child->IsDestroyed())
                Visit(*child, layout.ChildRect(*child, rect, canvas));
    }
};

bool UnderAnotherCanvas(const Canvas& canvas) {
    const SceneObject* parent = canvas.Owner()->Parent();
    return parent && parent->GetComponentInParent<Canvas>();
}

}  // namespace

Button* UIEventSystem::ButtonAt(Vector2 point) const {
    std::vector<Canvas*> canvases = engine_.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return UnderAnotherCanvas(*canvas); });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const UILayout layout = Layout();
    Button* topmost = nullptr;
    bool hit = false;
    for (const Canvas* canvas : canvases) {
        HitSearch search{layout, *canvas, point};
        search.Visit(*canvas->Owner(), layout.CanvasRect());
        if (search.hit) {
            hit = true;
            topmost = search.button;
        }
    }
    return hit ? topmost : nullptr;
}

void UIEventSystem::BeginFrame() {
    const Input* input = engine_.GetSystem<Input>();
    if (!input) return;
    std::vector<Handle<Button>> clicks;
    const auto release = [&](Handle<Button> pressed, Vector2 at) {
        if (Button* button = pressed.Get();
            button && ButtonAt(at) == button &&
            std::find(clicks.begin(), clicks.end(), pressed) == clicks.end())
            clicks.push_back(pressed);
    };
    if (input->PrimaryButtonDown()) pointerPress_ = ButtonAt(input->PointerPosition());
    if (input->PrimaryButtonUp()) {
        release(pointerPress_, input->PointerPosition());
        pointerPress_ = {};
    }
    for (const Touch& touch : input->Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                touchPresses_[touch.fingerId] = ButtonAt(touch.position);
                break;
            case TouchPhase::Ended:
                release(touchPresses_[touch.fingerId], touch.position);
                touchPresses_.erase(touch.fingerId);
                break;
            case TouchPhase::Cancelled:
                touchPresses_.erase(touch.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
    // A click may hide or destroy the next button: each is looked up again.
    for (const Handle<Button>& click : clicks)
        if (Button* button = click.Get()) button->Click();
}

}  // namespace engine
