#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

// "#rrggbb" or "#rrggbbaa"; nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);
// "#rrggbb", or "#rrggbbaa" when not opaque.
std::string ToHexColor(Color color);

}  // namespace engine
