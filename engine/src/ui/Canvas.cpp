#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/math/Maths.h"

namespace engine {

PD_COMPONENT(Canvas, "The root of a UI tree, scaled from a reference resolution to the screen.") {
    fields.Add("referenceResolution", &Canvas::referenceResolution);
    fields.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    fields.Add("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor(Vector2 referenceResolution, float matchWidthOrHeight,
                          Vector2 screenSize) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    if ((screenSize.x > screenSize.y) != (referenceResolution.x > referenceResolution.y))
        referenceResolution = {referenceResolution.y, referenceResolution.x};
    // Blend in log space, so a screen twice as wide and half as high is not scaled.
    const float byWidth = engine::Log2(screenSize.x / referenceResolution.x);
    const float byHeight = engine::Log2(screenSize.y / referenceResolution.y);
    const float blended = engine::Exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
    // Never larger than the reference fits whole: what is laid out inside the
    // reference stays inside any screen, landscape or narrow.
    const float fits =
        std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    return std::min(blended, fits);
}

}  // namespace engine
