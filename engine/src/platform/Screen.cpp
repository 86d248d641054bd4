/*
 * Holds one screen size and one set of safe-area insets for the whole process, clamped when set so
 * that readers need no checks of their own.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/StaticState.h"

namespace engine {
namespace {
int screenWidth = 1080;
int screenHeight = 1920;
SafeAreaInsets safeArea;
const StaticReset kReset{[] {
    Screen::SetSize(1080, 1920);
    Screen::SetSafeArea({});
}};
}  // namespace

int Screen::Width() {
    return screenWidth;
}

int Screen::Height() {
    return screenHeight;
}

void Screen::SetSize(int width, int height) {
    // Neither side can become zero or negative: SetSize(0, -5) gives 1 by 1.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

SafeAreaInsets Screen::SafeArea() {
    return safeArea;
}

void Screen::SetSafeArea(SafeAreaInsets insets) {
    safeArea = {std::max(insets.top, 0), std::max(insets.right, 0), std::max(insets.bottom, 0),
                std::max(insets.left, 0)};
}

}  // namespace engine
