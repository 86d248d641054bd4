/*
 * Finds where a UI object lies on the screen by following its parents up to the nearest canvas and
 * laying out each level on the way back.
 */
#include "engine/ui/UILayout.h"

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

}  // namespace

Rect UILayout::ChildRect(const SceneObject& child, const Rect& parentRect,
                         const Canvas& canvas) const {
    const RectTransform* layout = child.GetComponent<RectTransform>();
    // An object without a RectTransform fills its parent's rect.
    return layout ? layout->Resolve(parentRect, canvas.ScaleFactor(screenSize_)) : parentRect;
}

std::optional<Rect> UILayout::ScreenRectOf(const SceneObject& object) const {
    const Canvas* canvas = nullptr;
    return RectBelowCanvas(*this, object, canvas);
}

}  // namespace engine
