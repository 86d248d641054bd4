#pragma once

#include <optional>

namespace engine {

// Places rectangles into a fixed-size atlas row by row ("shelves"), good
// enough for glyphs of similar height. Rectangles keep a one-texel gap so
// linear filtering never bleeds a neighbour in.
class ShelfPacker {
public:
    struct Spot {
        int x, y;
    };

    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Empty when the rectangle no longer fits anywhere.
    std::optional<Spot> Pack(int width, int height);

private:
    int width_, height_;
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
};

}  // namespace engine
