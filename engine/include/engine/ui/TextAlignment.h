/*
 * Names the nine spots text can take in a rect, three rows by three columns, and pairs each value
 * with its spelling for code that uses EnumNames.
 */
#pragma once

#include <array>
#include <span>
#include <utility>

#include "engine/content/EnumNames.h"

namespace engine {

// Where text sits in its label's rect.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

template <>
struct EnumNames<TextAlignment> {
    static std::span<const std::pair<TextAlignment, const char*>> Values() {
        // Static storage lets the returned span outlive the call. A new enumerator needs its own
        // pair and a larger array size.
        static constexpr std::array<std::pair<TextAlignment, const char*>, 9> values{{
            {TextAlignment::TopLeft, "TopLeft"},
            {TextAlignment::Top, "Top"},
            {TextAlignment::TopRight, "TopRight"},
            {TextAlignment::Left, "Left"},
            {TextAlignment::Center, "Center"},
            {TextAlignment::Right, "Right"},
            {TextAlignment::BottomLeft, "BottomLeft"},
            {TextAlignment::Bottom, "Bottom"},
            {TextAlignment::BottomRight, "BottomRight"},
        }};
        return values;
    }
};

}  // namespace engine
