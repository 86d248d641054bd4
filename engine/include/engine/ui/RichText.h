#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    Color color;
    float size = 0;

    bool operator==(const TextRun&) const = default;
};

// Splits markup into runs. Understood: <b>..</b>, <color=#rrggbb>..</color>
// (also #rrggbbaa), <size=N>..</size>; tags nest. Anything else, a malformed
// tag or a closing tag without its opening one, stays as literal text, so a
// typo in a label shows up on screen rather than swallowing text.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& baseStyle);

}  // namespace engine
