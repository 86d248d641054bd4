/*
 * Damages a copy of the installed DejaVu Sans in one way per case and checks that the atlas
 * refuses it with the exact reason. The helpers at the top read and patch big-endian numbers and
 * find a table through the font's directory, so a case can aim at a single field. Each case pairs
 * such a change with the message it must cause; the test applies it, writes the result to a
 * temporary folder and loads it from there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "render/gl/FontAtlas.h"
#include "render/gl/FontFiles.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine::test {
namespace {

using Bytes = std::string;

// Each byte goes through uint8_t first, as a signed char of 0xff would otherwise widen to a
// negative number and spoil the higher bits.
uint32_t U32(const Bytes& font, size_t at) {
    return uint32_t(uint8_t(font[at])) << 24 | uint32_t(uint8_t(font[at + 1])) << 16 |
           uint32_t(uint8_t(font[at + 2])) << 8 | uint8_t(font[at + 3]);
}
void Put16(Bytes& font, size_t at, uint32_t value) {
    font[at] = char(value >> 8);
    font[at + 1] = char(value);
}
void Put32(Bytes& font, size_t at, uint32_t value) {
    // High half first: 0x7fffff00 is written as 0x7fff, then 0xff00.
    Put16(font, at, value >> 16);
    Put16(font, at + 2, value & 0xffff);
}
// The directory record of a table: its offset at +8, its length at +12.
size_t Record(const Bytes& font, const std::string& tag) {
    // The records start after the 12-byte file header and take 16 bytes each.
    for (size_t at = 12; at + 16 <= font.size(); at += 16)
        if (font.compare(at, 4, tag) == 0) return at;
    // The failure is recorded and the first record's position returned, so the caller can go on.
    ADD_FAILURE() << "no " << tag;
    return 12;
}
// Follows the directory, so it must be called while the table's record is still intact.
size_t Table(const Bytes& font, const std::string& tag) {
    return U32(font, Record(font, tag) + 8);
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* reason;
};

class DamagedFonts : public ::testing::TestWithParam<Damage> {};

// Each damage, made to the shipped DejaVu Sans, is refused before stb_truetype reads it, with
// the file's name and why; the atlas is then not drawn and the game plays on without text.
TEST_P(DamagedFonts, AreRefusedBeforeTheyAreRead) {
    const auto regular = FindFontFile("DejaVuSans.ttf");
    if (!regular) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Bytes font = ReadFile(*regular);
    GetParam().apply(font);
    TempDirectory folder;
    WriteFile(folder / "font.ttf", font);
    FontAtlas atlas;
    // The second font is the undamaged one, so the refusal can only come from the first.
    const Result<> loaded = atlas.Load(folder / "font.ttf", *regular);
    EXPECT_EQ(loaded.Error(),
              "the font " + (folder / "font.ttf").string() + " is damaged: " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFonts,
    ::testing::Values(
        Damage{"RandomBytes",
               [](Bytes& font) {
                   // A fixed seed gives the same bytes on every run.
                   std::mt19937 random(7);
                   for (char& byte : font) byte = char(random());
               },
               "it has no 'cmap' table"},
        Damage{"Truncated", [](Bytes& font) { font.resize(font.size() / 2); },
               "its 'head' table lies outside the file"},
        Damage{"ManyTables", [](Bytes& font) { Put16(font, 4, 0xffff); },
               "its table directory is cut off"},
        Damage{"GlyfOffsetPastTheEnd",
               [](Bytes& font) { Put32(font, Record(font, "glyf") + 8, 0x7fffff00); },
               "its 'glyf' table lies outside the file"},
        Damage{"NoMetrics", [](Bytes& font) { Put16(font, Table(font, "hhea") + 34, 0); },
               "its horizontal metrics count is out of range"},
        Damage{"FlatFont", [](Bytes& font) { Put16(font, Table(font, "hhea") + 6, 0x7fff); },
               "its ascent is not above its descent"},
        Damage{"CharacterMapPastItsTable",
               [](Bytes& font) {
                   // The record count is at +2 and the 8-byte records start at +4, each with its
                   // subtable's offset in the last four bytes. All are changed, so it does not
                   // matter which one the loader picks.
                   const size_t cmap = Table(font, "cmap");
                   const size_t records = uint8_t(font[cmap + 2]) << 8 | uint8_t(font[cmap + 3]);
                   for (size_t i = 0; i < records; ++i)
                       Put32(font, cmap + 4 + 8 * i + 4, 0x00ffff00);
               },
               "its character map leaves its cmap table"},
        Damage{"GlyphPastItsTable",
               [](Bytes& font) {
                   // Every long loca entry of glyph 36 ('A') and on points far past glyf.
                   const size_t loca = Table(font, "loca");
                   // The low byte of the head table's loca format: 1 means 32-bit entries, 0 means
                   // 16-bit ones.
                   const bool longOffsets = font[Table(font, "head") + 51] == 1;
                   // A glyph's data ends where the next entry begins, so changing entry 36 already
                   // breaks the end of glyph 35, the one the message names.
                   for (size_t glyph = 36; glyph < 40; ++glyph)
                       longOffsets ? Put32(font, loca + 4 * glyph, 0x0fffffff)
                                   : Put16(font, loca + 2 * glyph, 0xffff);
               },
               "glyph 35 lies outside its glyf table"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
