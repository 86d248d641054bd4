/*
 * Lays out a UI object in screen space with loops: one climbs to the nearest canvas, the other
 * resolves the rects back down. An object with no canvas above it has no rect.
 */
#include "engine/ui/UILayout.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect UILayout::ChildRect(const SceneObject& child, const Rect& parentRect,
                         const Canvas& canvas) const {
    const RectTransform* layout = child.GetComponent<RectTransform>();
    return layout ? layout->Resolve(parentRect, canvas.ScaleFactor(screenSize_)) : parentRect;
}

std::optional<Rect> UILayout::ScreenRectOf(const SceneObject& object) const {
    // The objects from the canvas's object down to this one.
    std::vector<const SceneObject*> chain;
    const Canvas* canvas = nullptr;
    // The canvas's object is not added, as its rect is CanvasRect itself. If `object` holds the
    // canvas, the chain stays empty and that rect is returned.
    for (const SceneObject* at = &object; at && !canvas; at = at->Parent()) {
        canvas = at->GetComponent<Canvas>();
        if (!canvas) chain.push_back(at);
    }
    if (!canvas) return std::nullopt;
    Rect rect = CanvasRect();
    // Backwards, because the chain was filled from the object upwards and each rect needs its
    // parent's first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = ChildRect(**it, rect, *canvas);
    return rect;
}

}  // namespace engine
