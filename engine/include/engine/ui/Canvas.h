#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a UI tree: fills the screen and scales the reference pixels of
// its descendants' layouts to screen pixels.
class Canvas : public Component {
public:
    static constexpr Vector2 kDefaultReferenceResolution{1080, 1920};
    static constexpr float kDefaultMatch = 0.5f;

    Vector2 referenceResolution = kDefaultReferenceResolution;
    // 0 scales by the width, 1 by the height, values between blend the two.
    float matchWidthOrHeight = kDefaultMatch;
    // Higher orders draw above, and are hit first.
    int sortingOrder = 0;

    // Screen pixels per reference pixel on a screen of this size: the blend of
    // the width and height ratios, at most the scale at which the whole
    // reference fits on the screen. The reference turns with the screen, so a
    // phone on its side shows the controls at the size it shows them upright.
    float ScaleFactor(Vector2 screenSize) const {
        return ScaleFactor(referenceResolution, matchWidthOrHeight, screenSize);
    }
    static float ScaleFactor(Vector2 referenceResolution, float matchWidthOrHeight,
                             Vector2 screenSize);
    // The scale of a canvas with the default reference resolution and match.
    static float DefaultScaleFactor(Vector2 screenSize) {
        return ScaleFactor(kDefaultReferenceResolution, kDefaultMatch, screenSize);
    }
};

}  // namespace engine
