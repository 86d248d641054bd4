/*
 * Registers the layout fields of a UI element and resolves them against a parent's rect into a
 * rect on the screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(RectTransform, "The layout of a UI element: anchors in its parent, size, pivot.") {
    fields.Add("anchorMin", &RectTransform::anchorMin);
    fields.Add("anchorMax", &RectTransform::anchorMax);
    fields.Add("anchoredPosition", &RectTransform::anchoredPosition);
    fields.Add("sizeDelta", &RectTransform::sizeDelta);
    fields.Add("pivot", &RectTransform::pivot);
    fields.Add("inSafeArea", &RectTransform::inSafeArea);
}

// Anchors are fractions of the parent; sizeDelta and anchoredPosition are multiplied by scale. In
// a parent 200 wide, with anchors and pivot at 0.5, sizeDelta 40 and scale 2, the size is 80, the
// pivot lies at 100 and the rect spans 60 to 140.
Rect RectTransform::Resolve(const Rect& parent, float scale) const {
    const Vector2 parentSize = parent.Size();
    const auto at = [&](Vector2 fraction) {
        return Vector2{parent.min.x + parentSize.x * fraction.x,
                       parent.min.y + parentSize.y * fraction.y};
    };
    const Vector2 low = at(anchorMin), high = at(anchorMax);
    const Vector2 size = high - low + sizeDelta * scale;
    const Vector2 pivotPoint =
        Vector2{low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y} +
        anchoredPosition * scale;
    const Vector2 min{pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y};
    return {min, min + size};
}

}  // namespace engine
