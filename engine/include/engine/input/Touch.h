#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger of this frame's touch list. Positions are screen pixels, origin
// at the top-left, y down.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    // The finger went down on a UI control: the press is the control's alone.
    bool overUI = false;
};

}  // namespace engine
