#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where a UI element sits in its parent's rect. Anchors are fractions of the
// parent rect ((0,0) top-left, (1,1) bottom-right); the element's size is the
// anchors' span plus sizeDelta, and its pivot lands anchoredPosition away from
// the pivot's point between the anchors. Offsets are reference pixels.
// A UI object without one fills its parent.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{0, 0};
    Vector2 pivot{0.5f, 0.5f};
    // Anchors in the part of the parent rect that the screen's safe area keeps
    // clear of notches and rounded corners (the controls and the HUD do).
    bool inSafeArea = false;

    // This element's rect in a parent rect, with `scale` screen pixels per reference pixel.
    Rect Resolve(const Rect& parent, float scale) const;
};

}  // namespace engine
