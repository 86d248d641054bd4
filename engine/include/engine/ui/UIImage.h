#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A flat-coloured rect filling its element: backgrounds, bars and badges.
class UIImage : public Component {
public:
    Color color = Color::White();
    // In reference pixels; clamped to half the rect's shorter side.
    float cornerRadius = 0.0f;
};

}  // namespace engine
