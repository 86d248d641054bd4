#include <gtest/gtest.h>

#include "render/gl/SpriteList.h"

namespace engine::test {
namespace {

// Shapes and glyphs go to different shaders: the list must hand them over in
// runs that keep the drawing order (text over its button, the next button
// over both).
TEST(SpriteList, KeepsRunsOfShapesAndGlyphsInDrawingOrder) {
    SpriteList list;
    const PlacedGlyph glyph{{{0, 0}, {8, 8}}, 0, 0, 1, 1, {1, 1, 1, 1}};
    list.ScreenRect({{0, 0}, {10, 10}}, {1, 0, 0, 1}, 2);
    list.Quad({}, {1, 0, 0}, {0, 1, 0}, 1, 1, {0, 0, 0, 1}, SpriteList::kSoftDisc);
    list.ScreenGlyph(glyph, {0, 0, 0, 0.5f}, {0, 3}, SpriteList::kGlyphHalo);
    list.ScreenGlyph(glyph, glyph.color);
    list.ScreenRect({{20, 0}, {30, 10}}, {0, 1, 0, 1});
    list.WorldGlyph(glyph, [](Vector2 p) { return Vector3{p.x, p.y, 1}; });

    struct Want {
        size_t first, count;
        bool glyphs;
    };
    const Want want[] = {{0, 12, false}, {12, 12, true}, {24, 6, false}, {30, 6, true}};
    ASSERT_EQ(list.Runs().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(list.Runs()[i].first, want[i].first) << "run " << i;
        EXPECT_EQ(list.Runs()[i].count, want[i].count) << "run " << i;
        EXPECT_EQ(list.Runs()[i].glyphs, want[i].glyphs) << "run " << i;
    }
    EXPECT_EQ(list.Size(), 36u);

    list.Clear();
    EXPECT_TRUE(list.Runs().empty());
    list.ScreenGlyph(glyph, glyph.color);
    ASSERT_EQ(list.Runs().size(), 1u);
    EXPECT_EQ(list.Runs()[0].first, 0u);
}

}  // namespace
}  // namespace engine::test
