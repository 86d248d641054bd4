/*
 * Checks how marked-up text is split into runs of text, bold flag, colour and size. Each case is
 * parsed with the same base style, black, not bold, size 48, and compared with the whole list of
 * runs. Tags that are malformed or do not match stay in the output as plain text.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "tests/CaseName.h"

namespace engine {
namespace {

// The input also serves as the case's name, so two cases should not share one text.
struct Markup {
    const char* text;
    std::vector<TextRun> runs;
};

const Color kRed{1, 0, 0, 1};
const Color kBase = Color::Black();

class RichTextTest : public ::testing::TestWithParam<Markup> {};

TEST_P(RichTextTest, SplitsIntoStyledRuns) {
    EXPECT_EQ(ParseRichText(GetParam().text, TextRun{"", false, kBase, 48}), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        Markup{"Level 3", {{"Level 3", false, kBase, 48}}},
        Markup{"Level <b>3</b>", {{"Level ", false, kBase, 48}, {"3", true, kBase, 48}}},
        Markup{"<color=#ff0000>a<size=20>b</size></color>c",
               {{"a", false, kRed, 48}, {"b", false, kRed, 20}, {"c", false, kBase, 48}}},
        Markup{"a</b>b", {{"a</b>b", false, kBase, 48}}},          // closing without opening
        Markup{"<size=-2>x", {{"<size=-2>x", false, kBase, 48}}},  // bad size
        Markup{"<b>x</color>", {{"x</color>", true, kBase, 48}}},  // mismatched close
        Markup{"", {}}),
    cases::NamedBy([](const Markup& m) { return std::string(m.text); }));

}  // namespace
}  // namespace engine
