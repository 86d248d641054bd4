/*
 * Checks how TextLayout turns runs of text into placed glyph boxes, and how NextCodePoint decodes
 * UTF-8. A fake font with simple metrics lets each expected position be worked out by hand. Lay
 * feeds the runs through the layout and the tests read the boxes back: min.x gives the pen
 * position and max.y the baseline, because the fake ink starts at the pen and ends on the
 * baseline. Y grows downwards.
 */
#include <gtest/gtest.h>

#include "render/gl/TextLayout.h"
#include "tests/CaseName.h"

namespace engine::test {
namespace {

// Every glyph half a size wide, inked from 0.7 above the baseline down to it;
// "AV" kerns by -0.1. Lines: ascent 0.8, descent 0.2.
class FixedGlyphs : public GlyphSource {
public:
    FixedGlyphs() {
        ink_ = {0.5f, 0, -0.7f, 0.5f, 0, 0, 0, 1, 1, true};
        space_ = {0.5f};
    }
    const GlyphMetrics& Glyph(bool, char32_t c) const override { return c == U' ' ? space_ : ink_; }
    // Kerning is in units of the font size: -0.1 moves the V back by 1 at size 10.
    float Kerning(bool, char32_t left, char32_t right) const override {
        return left == U'A' && right == U'V' ? -0.1f : 0.0f;
    }
    LineMetrics Lines(bool) const override { return {0.8f, 0.2f, 0.0f}; }

private:
    GlyphMetrics ink_, space_;
};

class TextLayoutTest : public ::testing::Test {
protected:
    // Returns a reference to placed_, which the next Lay overwrites, so a test that compares two
    // layouts takes its numbers out of the first before it makes the second.
    std::vector<PlacedGlyph>& Lay(std::vector<TextRun> runs, Rect rect = {{0, 0}, {100, 50}},
                                  TextAlignment alignment = TextAlignment::TopLeft,
                                  float scale = 1) {
        runs_ = std::move(runs);
        layout_.Layout(runs_, scale, rect, alignment, placed_);
        return placed_;
    }
    static std::vector<TextRun> Text(std::string text, float size = 10) {
        return {TextRun{std::move(text), false, Color::White(), size}};
    }

    // glyphs_ must stay declared before layout_, which is initialised from it.
    FixedGlyphs glyphs_;
    TextLayout layout_{glyphs_};
    std::vector<TextRun> runs_;
    std::vector<PlacedGlyph> placed_;
};

struct AlignmentCase {
    TextAlignment alignment;
    float left, baseline;
};

class TextAlignmentTest : public TextLayoutTest,
                          public ::testing::WithParamInterface<AlignmentCase> {};

// "ab" at size 10 is 10 wide and one 10-high line (baseline 8 below its top) in a 100 x 50 rect.
TEST_P(TextAlignmentTest, PlacesTheBlockInTheRect) {
    const auto& placed = Lay(Text("ab"), {{0, 0}, {100, 50}}, GetParam().alignment);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[0].box.min.x, GetParam().left);
    EXPECT_FLOAT_EQ(placed[0].box.max.y, GetParam().baseline);
    EXPECT_FLOAT_EQ(placed[1].box.min.x, GetParam().left + 5);
}

// Left edges are 0, (100 - 10) / 2 = 45 or 100 - 10 = 90. The line's top is at 0, (50 - 10) / 2 =
// 20 or 50 - 10 = 40, and the baseline lies 8 below it.
INSTANTIATE_TEST_SUITE_P(AllNine, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAlignment::TopLeft, 0, 8},
                                           AlignmentCase{TextAlignment::Top, 45, 8},
                                           AlignmentCase{TextAlignment::TopRight, 90, 8},
                                           AlignmentCase{TextAlignment::Left, 0, 28},
                                           AlignmentCase{TextAlignment::Center, 45, 28},
                                           AlignmentCase{TextAlignment::Right, 90, 28},
                                           AlignmentCase{TextAlignment::BottomLeft, 0, 48},
                                           AlignmentCase{TextAlignment::Bottom, 45, 48},
                                           AlignmentCase{TextAlignment::BottomRight, 90, 48}),
                         cases::NamedBy([](const AlignmentCase& c) {
                             return EnumName(c.alignment);
                         }));

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    // Pen x and baseline of every inked glyph, in order.
    std::vector<std::pair<float, float>> expected;
};

class TextWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, BreaksLinesWhereItShould) {
    const WrapCase& c = GetParam();
    const auto& placed = Lay(Text(c.text), {{0, 0}, {c.width, 100}});
    ASSERT_EQ(placed.size(), c.expected.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_FLOAT_EQ(placed[i].box.min.x, c.expected[i].first) << "glyph " << i;
        EXPECT_FLOAT_EQ(placed[i].box.max.y, c.expected[i].second) << "glyph " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(WrapCase{"fits", "aa bb", 100, {{0, 8}, {5, 8}, {15, 8}, {20, 8}}},
                      WrapCase{"wrapsAtTheLastSpace",
                               "aa bb cc",
                               32,
                               {{0, 8}, {5, 8}, {15, 8}, {20, 8}, {0, 18}, {5, 18}}},
                      WrapCase{"breaksAWordLongerThanTheLine",
                               "aaaaaa",
                               22,
                               {{0, 8}, {5, 8}, {10, 8}, {15, 8}, {0, 18}, {5, 18}}},
                      WrapCase{"newLinesAndEmptyLines", "a\n\nb", 100, {{0, 8}, {0, 28}}},
                      WrapCase{"spaceAtTheEdgeDoesNotWrap",
                               "aaaa b",
                               20,
                               {{0, 8}, {5, 8}, {10, 8}, {15, 8}, {0, 18}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Trailing spaces do not push centred text to the left.
TEST_F(TextLayoutTest, TrailingSpacesDoNotCountForAlignment) {
    const float withSpaces =
        Lay(Text("ab  "), {{0, 0}, {100, 50}}, TextAlignment::Center)[0].box.min.x;
    const float without = Lay(Text("ab"), {{0, 0}, {100, 50}}, TextAlignment::Center)[0].box.min.x;
    EXPECT_FLOAT_EQ(withSpaces, without);
}

// Runs of different sizes share one baseline, set by the tallest; the scale
// turns reference pixels into screen pixels.
TEST_F(TextLayoutTest, MixedSizesShareTheTallestBaseline) {
    std::vector<TextRun> runs = Text("a", 10);
    runs.push_back(TextRun{"b", true, Color::Black(), 20});
    // Scale 2 makes the sizes 20 and 40. The baseline is 0.8 x 40 = 32 for both, the a advances
    // 0.5 x 20 = 10, and the b's top is 32 - 28 = 4.
    const auto& placed = Lay(runs, {{0, 0}, {200, 100}}, TextAlignment::TopLeft, 2.0f);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[0].box.max.y, 32);
    EXPECT_FLOAT_EQ(placed[1].box.max.y, 32);
    EXPECT_FLOAT_EQ(placed[1].box.min.x, 10);
    EXPECT_FLOAT_EQ(placed[1].box.min.y, 32 - 0.7f * 40);
    EXPECT_EQ(placed[1].color, Color::Black());
}

TEST_F(TextLayoutTest, KerningAppliesWithinARun) {
    // The V follows at 5 - 0.1 x 10 = 4. Split into two runs of the same style and size it lands
    // at 5: the pair is not kerned across the boundary.
    EXPECT_FLOAT_EQ(Lay(Text("AV"))[1].box.min.x, 4);
    std::vector<TextRun> split = Text("A");
    split.push_back(TextRun{"V", false, Color::White(), 10});
    EXPECT_FLOAT_EQ(Lay(split)[1].box.min.x, 5);
}

// Three ways to be empty: a run without characters, no runs at all, and spaces, which have an
// advance but no ink.
TEST_F(TextLayoutTest, EmptyTextPlacesNothing) {
    EXPECT_TRUE(Lay(Text("")).empty());
    EXPECT_TRUE(Lay({}).empty());
    EXPECT_TRUE(Lay(Text("   ")).empty());
}

// A broken sequence yields U+FFFD and steps over one byte only, so after a lone C3 the bracket is
// still there to be decoded next. Intact sequences join their payload bits: C3 A9 gives 3 x 64 +
// 0x29 = 0xE9.
TEST(NextCodePoint, DecodesUtf8AndStepsOverBrokenBytes) {
    const struct {
        std::string text;
        char32_t codePoint;
        size_t length;
    } cases[] = {{"a", U'a', 1},
                 {"\xC3\xA9", 0xE9, 2},
                 {"\xE2\x82\xAC", 0x20AC, 3},
                 {"\xF0\x9F\x93\xA6", 0x1F4E6, 4},
                 {"\xC3", 0xFFFD, 1},
                 {"\xC3(", 0xFFFD, 1},
                 {"\x80", 0xFFFD, 1}};
    for (const auto& c : cases) {
        size_t at = 0;
        EXPECT_EQ(NextCodePoint(c.text, at), c.codePoint) << c.text;
        EXPECT_EQ(at, c.length) << c.text;
    }
}

}  // namespace
}  // namespace engine::test
