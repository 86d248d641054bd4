#pragma once

#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UILayout.h"

namespace engine {

class Button;
class Canvas;

// Turns this frame's pointer and touches into button clicks, right after the
// input is read. A button is clicked when a press and its release both land
// on it (pointer, or one finger from began to ended). Widgets are hit in draw
// order: higher canvas sorting orders above, and within a canvas later
// objects above earlier ones; a shown UIPanel catches what lands on it, so
// buttons of a panel below do not get it. A tap that the platform reports both
// as a touch and as a pointer press clicks its button once. A press that lands
// on a button or a catching panel is claimed for the UI (Input::PointerOverUI,
// Touch::overUI), so aiming and throwing never take it.
class UIEventSystem : public EngineSystem {
public:
    explicit UIEventSystem(Engine& engine);

    static UIEventSystem& Current();

    void BeginFrame() override;

    // On the screen as it is now (engine/platform/Screen).
    UILayout Layout() const { return UILayout::OfScreen(); }
    // The button that a press at this point would go to, or null.
    Button* ButtonAt(Vector2 point) const;

private:
    // Whether a widget takes a press at this point; `button` is the button, or null.
    bool HitAt(Vector2 point, Button*& button) const;
    // The press of this finger, made empty if it has none.
    Handle<Button>& PressOf(int finger);

    Handle<Button> pointerPress_;
    std::vector<std::pair<int, Handle<Button>>> touchPresses_;  // by finger
    // Kept between frames so that a frame's taps and releases allocate nothing.
    std::vector<Handle<Button>> clicks_;
    mutable std::vector<const Canvas*> canvases_;
};

}  // namespace engine
