/*
 * Projects a world point to the screen and converts it to the element's own canvas units.
 */
#include "game/ui/PinToWorld.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace game {

bool PinToWorld(engine::SceneObject& element, const engine::Camera& camera, engine::Vector3 world) {
    auto* layout = element.GetComponent<engine::RectTransform>();
    const engine::Vector3 screen = camera.WorldToScreenPoint(world);
    if (!layout || screen.z <= camera.nearClipPlane) return false;
    const engine::Canvas* canvas = element.GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? engine::UILayout::OfScreen().ScaleOf(*canvas) : 1.0f;
    // Anchored to the corner where screen coordinates start. Pixels are divided by the canvas
    // scale: at scale 2, pixel (600, 400) becomes (300, 200).
    layout->anchorMin = layout->anchorMax = {0, 0};
    layout->anchoredPosition = engine::Vector2{screen.x, screen.y} / std::max(scale, 1e-6f);
    return true;
}

}  // namespace game
