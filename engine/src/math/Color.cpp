/*
 * Converts between colours with float channels and hex text, "#rrggbb" or "#rrggbbaa".
 * ParseHexColor accepts either letter case; ToHexColor writes lower case.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Limits to 0..255 and rounds to nearest, so 0.5 gives 127.5 and then 128.
int Channel(float value) {
    return int(std::lround(value < 0 ? 0 : (value > 1 ? 255 : value * 255)));
}
}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    // Allowing only 7 or 9 characters guarantees complete digit pairs and at most four channels in
    // the loop below.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    // Alpha keeps its 1 when the text has only three pairs.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[c] = float(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string ToHexColor(Color color) {
    // Room for the hash, eight digits and the closing null.
    char text[10];
    // Alpha is left out when it rounds to 255, so 0.999 is also written as opaque.
    if (Channel(color.a) == 255)
        std::snprintf(text, sizeof text, "#%02x%02x%02x", Channel(color.r), Channel(color.g),
                      Channel(color.b));
    else
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", Channel(color.r), Channel(color.g),
                      Channel(color.b), Channel(color.a));
    return text;
}

}  // namespace engine
