#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The size of the screen in pixels, as touches, cameras and the UI measure it
// (origin top-left, y down). The window keeps it current; headless runs keep a
// portrait phone screen of 1080 x 1920.
class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size() { return {float(Width()), float(Height())}; }
    // Sizes below one pixel are taken as one.
    static void SetSize(int width, int height);
};

}  // namespace engine
