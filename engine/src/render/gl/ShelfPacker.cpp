#include "render/gl/ShelfPacker.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kGap = 1;
}

std::optional<ShelfPacker::Spot> ShelfPacker::Pack(int width, int height) {
    if (width < 0 || height < 0 || width > width_) return std::nullopt;
    // A rect too wide for this shelf opens the next one; nothing moves unless it fits there.
    const bool newShelf = cursorX_ + width > width_;
    const int y = newShelf ? shelfY_ + shelfHeight_ + kGap : shelfY_;
    if (y + height > height_) return std::nullopt;
    if (newShelf) {
        shelfY_ = y;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    const Spot spot{cursorX_, shelfY_};
    cursorX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return spot;
}

}  // namespace engine
