#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class SceneObject;

// Where UI objects land on a screen of a given size: the nearest canvas above
// an object fills the screen, and every RectTransform from there down places
// its object in its parent's rect (an object without one fills its parent),
// or in the part of it inside the safe area when it asks to. Canvases scale
// by the safe area's size, so what fits the reference fits inside it.
class UILayout {
public:
    explicit UILayout(Vector2 screenSize, SafeAreaInsets safeArea = {});
    // On the screen as it is now (engine/platform/Screen).
    static UILayout OfScreen() { return UILayout(Screen::Size(), Screen::SafeArea()); }

    Vector2 ScreenSize() const { return screenSize_; }
    // Empty for an object that is not under a canvas.
    std::optional<Rect> ScreenRectOf(const SceneObject& object) const;
    // The rect of a child whose parent's rect is `parentRect`, under `canvas`.
    Rect ChildRect(const SceneObject& child, const Rect& parentRect, const Canvas& canvas) const;
    Rect CanvasRect() const { return {{0, 0}, screenSize_}; }
    // The screen less its insets; at least a pixel each way, however large the insets.
    Rect SafeRect() const { return safeRect_; }
    // Screen pixels per reference pixel of this canvas.
    float ScaleOf(const Canvas& canvas) const;
    // The same for a canvas with the default reference resolution and match.
    float DefaultScale() const;

private:
    Vector2 screenSize_;
    Rect safeRect_;
};

}  // namespace engine
