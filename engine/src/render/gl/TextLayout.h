#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "render/gl/GlyphSource.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A glyph placed on screen, in pixels (y down), with its atlas uv.
struct PlacedGlyph {
    Rect box;
    float u0, v0, u1, v1;
    Color color;
};

// Lays styled runs out in a rect: words wrap at the rect's width (a word
// longer than a line breaks where it must), '\n' starts a new line, and the
// block sits in the rect as the alignment says. Run sizes are reference
// pixels; `scale` turns them into screen pixels. Text may overflow the rect
// vertically, as a label whose text grew would.
class TextLayout {
public:
    explicit TextLayout(const GlyphSource& glyphs) : glyphs_(glyphs) {}

    // Replaces `out` with the glyphs; keeps its storage for the next call.
    void Layout(const std::vector<TextRun>& runs, float scale, const Rect& rect,
                TextAlignment alignment, std::vector<PlacedGlyph>& out);

private:
    struct Character {
        char32_t codePoint;
        int run;
        float x;  // pen position on its line
    };
    struct Line {
        size_t begin, end;  // characters
        float width = 0, ascent = 0, height = 0;
    };

    void Decode(const std::vector<TextRun>& runs);
    void BreakLines(const std::vector<TextRun>& runs, float scale, float maxWidth);
    float Advance(const Character& c, const std::vector<TextRun>& runs, float scale) const;
    // The pen's shift between two neighbours of one run.
    float Kern(const Character* previous, const Character& c, const std::vector<TextRun>& runs,
               float scale) const;

    const GlyphSource& glyphs_;
    std::vector<Character> characters_;
    std::vector<Line> lines_;
};

// The next code point of UTF-8 text at `at` (advanced past it); a broken
// sequence gives U+FFFD and moves on by one byte.
char32_t NextCodePoint(std::string_view text, size_t& at);

}  // namespace engine
