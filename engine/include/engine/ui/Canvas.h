#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a UI tree: fills the screen and scales the reference pixels of
// its descendants' layouts to screen pixels.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    // 0 scales by the width, 1 by the height, values between blend the two.
    float matchWidthOrHeight = 0.5f;
    // Higher orders draw above, and are hit first.
    int sortingOrder = 0;

    // Screen pixels per reference pixel on a screen of this size.
    float ScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
