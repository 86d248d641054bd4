#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A line or block of plain text in its element's rect; sizes in reference pixels.
class TextLabel : public Component {
public:
    std::string text;
    float fontSize = 48.0f;
    Color color = Color::Black();
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
