#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/StaticState.h"

namespace engine {
namespace {
int screenWidth = 1080;
int screenHeight = 1920;
const StaticReset kReset{[] { Screen::SetSize(1080, 1920); }};
}  // namespace

int Screen::Width() {
    return screenWidth;
}

int Screen::Height() {
    return screenHeight;
}

void Screen::SetSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

}  // namespace engine
