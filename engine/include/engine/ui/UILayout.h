#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class SceneObject;

// Where UI objects land on a screen of a given size: the nearest canvas above
// an object fills the screen, and every RectTransform from there down places
// its object in its parent's rect (an object without one fills its parent).
class UILayout {
public:
    explicit UILayout(Vector2 screenSize) : screenSize_(screenSize) {}

    Vector2 ScreenSize() const { return screenSize_; }
    // Empty for an object that is not under a canvas.
    std::optional<Rect> ScreenRectOf(const SceneObject& object) const;
    // The rect of a child whose parent's rect is `parentRect`, under `canvas`.
    Rect ChildRect(const SceneObject& child, const Rect& parentRect, const Canvas& canvas) const;
    Rect CanvasRect() const { return {{0, 0}, screenSize_}; }

private:
    Vector2 screenSize_;
};

}  // namespace engine
