#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The rect of `object`, laid out from the nearest canvas above it (left in `canvas`).
std::optional<Rect> RectBelowCanvas(const UILayout& layout, const SceneObject& object,
                                    const Canvas*& canvas) {
    // The canvas's own object takes the whole canvas rect; a RectTransform on it is not applied.
    canvas = object.GetComponent<Canvas>();
    if (canvas) return layout.CanvasRect();
    if (!object.Parent()) return std::nullopt;
    // This call also sets `canvas`, which ChildRect needs below for the scale, so it has to come
    // first.
    const std::optional<Rect> parentRect = RectBelowCanvas(layout, *object.Parent(), canvas);
    if (!parentRect) return std::nullopt;
    return layout.ChildRect(object, *parentRect, *canvas);
}

// One edge's span of the screen less its two insets: insets that meet or cross
// leave a pixel where they meet.
void Span(float size, int low, int high, float& min, float& max) {
    const float lowInset = std::min(float(low), size), highInset = std::min(float(high), size);
    min = lowInset;
    max = size - highInset;
    if (max - min >= 1.0f) return;
    const float middle = std::clamp((min + max) * 0.5f, 0.5f, std::max(size - 0.5f, 0.5f));
    min = middle - 0.5f;
    max = middle + 0.5f;
}

// The part of `rect` inside `bounds`; a rect wholly outside shrinks to the nearest edge.
Rect Within(const Rect& rect, const Rect& bounds) {
    const auto clamp = [&](Vector2 point) {
        return Vector2{std::clamp(point.x, bounds.min.x, bounds.max.x),
                       std::clamp(point.y, bounds.min.y, bounds.max.y)};
    };
    return {clamp(rect.min), clamp(rect.max)};
}

}  // namespace

UILayout::UILayout(Vector2 screenSize, SafeAreaInsets safeArea) : screenSize_(screenSize) {
    Span(screenSize.x, safeArea.left, safeArea.right, safeRect_.min.x, safeRect_.max.x);
    Span(screenSize.y, safeArea.top, safeArea.bottom, safeRect_.min.y, safeRect_.max.y);
}

float UILayout::ScaleOf(const Canvas& canvas) const {
    return canvas.ScaleFactor(safeRect_.Size());
}

float UILayout::DefaultScale() const {
    return Canvas::DefaultScaleFactor(safeRect_.Size());
}

Rect UILayout::ChildRect(const SceneObject& child, const Rect& parentRect,
                         const Canvas& canvas) const {
    const RectTransform* layout = child.GetComponent<RectTransform>();
    if (!layout) return parentRect;
    const Rect within = layout->inSafeArea ? Within(parentRect, safeRect_) : parentRect;
    return layout->Resolve(within, ScaleOf(canvas));
}

std::optional<Rect> UILayout::ScreenRectOf(const SceneObject& object) const {
    const Canvas* canvas = nullptr;
    return RectBelowCanvas(*this, object, canvas);
}

}  // namespace engine
