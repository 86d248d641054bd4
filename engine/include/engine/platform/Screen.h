#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Pixels at each edge of the screen that a notch, rounded corners or the
// system's bars may cover: the controls stay clear of them.
struct SafeAreaInsets {
    int top = 0, right = 0, bottom = 0, left = 0;

    bool operator==(const SafeAreaInsets&) const = default;
};

// The size of the screen in pixels, as touches, cameras and the UI measure it
// (origin top-left, y down). The window keeps it current; headless runs keep a
// portrait phone screen of 1080 x 1920. The safe area is none unless the
// platform or the command line gives one.
class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size() { return {float(Width()), float(Height())}; }
    // Sizes below one pixel are taken as one.
    static void SetSize(int width, int height);

    static SafeAreaInsets SafeArea();
    // Negative insets are taken as none.
    static void SetSafeArea(SafeAreaInsets insets);
};

}  // namespace engine
