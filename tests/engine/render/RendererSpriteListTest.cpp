#include <gtest/gtest.h>

#include "render/gl/SpriteList.h"

namespace engine::test {
namespace {

// Shapes, glyphs and plain rects go to different shaders: the list must hand
// them over in runs that keep the drawing order (text over its button, the
// next button over both).
TEST(SpriteList, KeepsRunsOfEachShaderInDrawingOrder) {
    SpriteList list;
    const PlacedGlyph glyph{{{0, 0}, {8, 8}}, 0, 0, 1, 1, {1, 1, 1, 1}};
    list.ScreenRect({{0, 0}, {10, 10}}, {1, 0, 0, 1}, 2);
    list.Quad({}, {1, 0, 0}, {0, 1, 0}, 1, 1, {0, 0, 0, 1}, SpriteList::kSoftDisc);
    list.ScreenGlyph(glyph, {0, 0, 0, 0.5f}, {0, 3}, SpriteList::kGlyphHalo);
    list.ScreenGlyph(glyph, glyph.color);
    list.ScreenRect({{20, 0}, {30, 10}}, {0, 1, 0, 1});        // square corners on whole pixels
    list.ScreenRect({{0, 0}, {1080, 1920}}, {0, 0, 0, 0.5f});  // a full-screen dim
    list.ScreenRect({{20.5f, 0}, {30, 10}}, {0, 1, 0, 1});     // an edge between pixels
    list.WorldGlyph(glyph, [](Vector2 p) { return Vector3{p.x, p.y, 1}; });

    struct Want {
        size_t first, count;
        SpriteList::Shader shader;
    };
    const Want want[] = {{0, 12, SpriteList::kShapes},
                         {12, 12, SpriteList::kGlyphs},
                         {24, 12, SpriteList::kPlain},
                         {36, 6, SpriteList::kShapes},
                         {42, 6, SpriteList::kGlyphs}};
    ASSERT_EQ(list.Runs().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(list.Runs()[i].first, want[i].first) << "run " << i;
        EXPECT_EQ(list.Runs()[i].count, want[i].count) << "run " << i;
        EXPECT_EQ(list.Runs()[i].shader, want[i].shader) << "run " << i;
    }
    EXPECT_EQ(list.Size(), 48u);

    list.Clear();
    EXPECT_TRUE(list.Runs().empty());
    list.ScreenGlyph(glyph, glyph.color);
    ASSERT_EQ(list.Runs().size(), 1u);
    EXPECT_EQ(list.Runs()[0].first, 0u);
}

}  // namespace
}  // namespace engine::test
