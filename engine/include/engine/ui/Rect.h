#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle in screen pixels (origin top-left, y down).
struct Rect {
    Vector2 min, max;

    Vector2 Size() const { return max - min; }
    // Edges included, so a tap on a button's border still counts.
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // Sharing some area; rects that only touch at an edge do not overlap.
    bool Overlaps(const Rect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
