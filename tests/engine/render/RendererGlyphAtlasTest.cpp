#include <gtest/gtest.h>

#include <string>

#include "render/gl/FontAtlas.h"
#include "render/gl/FontFiles.h"
#include "render/gl/ShelfPacker.h"

namespace engine::test {
namespace {

// Packed rects stay inside the atlas, never overlap (a texel apart at least),
// and the packer says so when the atlas is full rather than overlapping.
TEST(ShelfPacker, PacksWithoutOverlapUntilFull) {
    ShelfPacker packer(64, 32);
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    const int sizes[][2] = {{10, 8}, {20, 12}, {30, 5}, {15, 15}, {64, 4}, {7, 7}, {12, 9}};
    // One round covers 1108 texels and the atlas has 64 * 32 = 2048, so four rounds (4432) cannot
    // all fit and some requests must be refused.
    for (int round = 0; round < 4; ++round)
        for (const auto& size : sizes)
            if (auto spot = packer.Pack(size[0], size[1]))
                placed.push_back({spot->x, spot->y, size[0], size[1]});
    ASSERT_GT(placed.size(), 4u);
    ASSERT_LT(placed.size(), 4 * std::size(sizes));
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 64 && a.y + a.h <= 32) << i;
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& b = placed[j];
            // Being clear on one axis is enough: one rect lies wholly to the left, right, above or
            // below the other.
            const bool apart = a.x + a.w < b.x + 1 || b.x + b.w < a.x + 1 || a.y + a.h < b.y + 1 ||
                               b.y + b.h < a.y + 1;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Each is one texel longer than a side of the atlas, so no amount of free room could hold it.
    EXPECT_FALSE(packer.Pack(65, 1));
    EXPECT_FALSE(packer.Pack(1, 33));
}

class DejaVuAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        const auto regular = FindFontFile("DejaVuSans.ttf");
        const auto bold = FindFontFile("DejaVuSans-Bold.ttf");
        // Skipping in SetUp also keeps the test body from running, so no test meets an atlas that
        // was not loaded.
        if (!regular || !bold) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        const Result<> loaded = atlas.Load(*regular, *bold);
        ASSERT_TRUE(loaded) << loaded.Error();
    }
    FontAtlas atlas;
};

TEST_F(DejaVuAtlas, MeasuresGlyphsForAFontSizeOfOne) {
    for (bool bold : {false, true}) {
        const LineMetrics lines = atlas.Lines(bold);
        // A font size of one spans the full line, from ascent to descent, so metrics scale by
        // plain multiplication.
        EXPECT_NEAR(lines.ascent + lines.descent, 1.0f, 0.01f);
        EXPECT_GT(atlas.Glyph(bold, U'W').advance, atlas.Glyph(bold, U'i').advance);
        EXPECT_FALSE(atlas.Glyph(bold, U' ').visible);
        for (char32_t c : {U'A', U'g', U'9', U'\u00e9'}) {
            const GlyphMetrics& glyph = atlas.Glyph(bold, c);
            ASSERT_TRUE(glyph.visible) << int(c);
            EXPECT_LT(glyph.x0, glyph.x1);
            // y grows downwards from the baseline at 0, so ink above it is negative and the tail
            // of a 'g' positive.
            EXPECT_LT(glyph.y0, 0.0f) << "ink rises above the baseline";
            EXPECT_TRUE(glyph.u0 >= 0 && glyph.u1 <= 1 && glyph.v0 >= 0 && glyph.v1 <= 1);
        }
        EXPECT_GT(atlas.Glyph(bold, U'g').y1, 0.0f) << "a descender reaches below the baseline";
    }
    EXPECT_GT(atlas.Glyph(true, U'm').advance, atlas.Glyph(false, U'm').advance);
}

// Glyphs outside the baked range show as '?', and their field is in the atlas: baked once, when
// the glyph is first asked for, into the place its metrics name.
TEST_F(DejaVuAtlas, StandsInForMissingGlyphsAndBakesTheFieldsWhenAskedFor) {
    EXPECT_TRUE(atlas.TakeBaked().empty());
    const GlyphMetrics& missing = atlas.Glyph(false, U'\u4e00');
    const GlyphMetrics& question = atlas.Glyph(false, U'?');
    EXPECT_EQ(missing.u0, question.u0);
    EXPECT_EQ(missing.v0, question.v0);
    const std::vector<FontAtlas::Area> baked = atlas.TakeBaked();
    ASSERT_EQ(baked.size(), 1u) << "the stand-in's field, once";
    EXPECT_EQ(baked[0].x, int(question.u0 * float(atlas.Width())));
    EXPECT_EQ(baked[0].y, int(question.v0 * float(atlas.Height())));
    // Inside the outline of a heavy bar the field is past the edge value.
    const GlyphMetrics& bar = atlas.Glyph(true, U'|');
    const int x = int((bar.u0 + bar.u1) * 0.5f * float(atlas.Width()));
    const int y = int((bar.v0 + bar.v1) * 0.5f * float(atlas.Height()));
    EXPECT_GT(atlas.Pixels()[size_t(y * atlas.Width() + x)], 128);
}

// Baked ahead in the atlas's own order or asked for in another, each field lands in its place.
TEST_F(DejaVuAtlas, BakingAheadGivesTheAtlasThatAskingForEveryGlyphGives) {
    FontAtlas ahead;
    ASSERT_TRUE(ahead.Load(*FindFontFile("DejaVuSans.ttf"), *FindFontFile("DejaVuSans-Bold.ttf")));
    int frames = 0;
    while (ahead.BakeAhead(4)) ++frames;
    EXPECT_GT(frames, 50) << "a few glyphs a frame";
    EXPECT_FALSE(ahead.BakeAhead(4));
    for (bool bold : {true, false})
        for (char32_t c = 0xFF; c >= 32; --c) atlas.Glyph(bold, c);
    EXPECT_TRUE(atlas.Pixels() == ahead.Pixels());
    EXPECT_EQ(atlas.TakeBaked().size(), ahead.TakeBaked().size());
}

}  // namespace
}  // namespace engine::test
