/*
 * Lays out styled UTF-8 text in a rectangle. Layout decodes the runs into one character list,
 * breaks it into lines with a pen position for each character, then aligns the lines and writes a
 * box and atlas coordinates for each visible glyph. Characters refer to their run by index, so all
 * steps must be given the same runs. The character and line lists are members that a new layout
 * overwrites.
 */
#include "render/gl/TextLayout.h"

#include <algorithm>

namespace engine {

// Moves `at` past what it read; `at` must start inside the text. A bad lead byte, a sequence cut
// short or a wrong continuation byte gives U+FFFD and skips one byte only, so decoding picks up
// again at the next byte and Decode's loop still ends.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || at + size_t(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the mask 0x0F,
    // giving 0x2, then 0x82, then 0x20AC.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + size_t(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    at += size_t(length);
    return codePoint;
}

void TextLayout::Decode(const std::vector<TextRun>& runs) {
    characters_.clear();
    for (size_t run = 0; run < runs.size(); ++run)
        for (size_t at = 0; at < runs[run].text.size();)
            characters_.push_back({NextCodePoint(runs[run].text, at), int(run), 0});
}

float TextLayout::Advance(const Character& c, const std::vector<TextRun>& runs, float scale) const {
    const TextRun& style = runs[size_t(c.run)];
    return glyphs_.Glyph(style.bold, c.codePoint).advance * style.size * scale;
}

float TextLayout::Kern(const Character* previous, const Character& c,
                       const std::vector<TextRun>& runs, float scale) const {
    // Two runs may differ in weight or size, so pairs across them get no kerning.
    if (!previous || previous->run != c.run) return 0;
    const TextRun& style = runs[size_t(c.run)];
    return glyphs_.Kerning(style.bold, previous->codePoint, c.codePoint) * style.size * scale;
}

void TextLayout::BreakLines(const std::vector<TextRun>& runs, float scale, float maxWidth) {
    lines_.clear();
    Line line{0, 0};
    size_t lastSpace = SIZE_MAX;  // a break opportunity on the current line
    float pen = 0;
    // Closes the line before `end` and opens one at `next`. A character between the two, the
    // newline or the space at a wrap, belongs to no line.
    const auto finish = [&](size_t end, size_t next) {
        line.end = end;
        lines_.push_back(line);
        line = Line{next, next};
        lastSpace = SIZE_MAX;
        pen = 0;
    };
    const auto place = [&](size_t k) {
        Character& c = characters_[k];
        // The first character of a line is not kerned against the last one of the line above.
        pen += Kern(k > line.begin ? &characters_[k - 1] : nullptr, c, runs, scale);
        c.x = pen;
        pen += Advance(c, runs, scale);
    };
    for (size_t i = 0; i < characters_.size(); ++i) {
        const Character& c = characters_[i];
        if (c.codePoint == U'\n') {
            finish(i, i + 1);
            continue;
        }
        const float kern = Kern(i > line.begin ? &characters_[i - 1] : nullptr, c, runs, scale);
        const bool overflows = pen + kern + Advance(c, runs, scale) > maxWidth;
        // A space may hang over the edge, and a line's first character stays even when it is too
        // wide, so no wrap leaves an empty line behind.
        if (overflows && i > line.begin && c.codePoint != U' ') {
            if (lastSpace != SIZE_MAX) {
                // The word that started after the last space moves to a new line.
                const size_t wordStart = lastSpace + 1;
                // With a width of 50, advances of 10 and no kerning, "ab cdef" overflows at e: the
                // line ends before the space, c and d are placed again at 0 and 10, and e follows
                // at 20.
                finish(lastSpace, wordStart);
                for (size_t k = wordStart; k < i; ++k) place(k);
            } else {
                // With no space to break at, the word is split before this character.
                finish(i, i);
            }
        }
        place(i);
        if (c.codePoint == U' ') lastSpace = i;
    }
    // The last line is closed even when empty, so "a\n" gives two lines.
    finish(characters_.size(), characters_.size());

    for (Line& each : lines_) {
        // Trailing spaces neither count for alignment nor push a wrap.
        size_t end = each.end;
        while (end > each.begin && characters_[end - 1].codePoint == U' ') --end;
        each.width = end > each.begin
                         ? characters_[end - 1].x + Advance(characters_[end - 1], runs, scale)
                         : 0;
        // Mixed styles share a baseline, so a line takes the largest ascent and height among them.
        // An empty line after a final newline begins past the last character, which is why the
        // index below is clamped to that newline.
        const auto measure = [&](int run) {
            const TextRun& style = runs[size_t(run)];
            const LineMetrics metrics = glyphs_.Lines(style.bold);
            each.ascent = std::max(each.ascent, metrics.ascent * style.size * scale);
            each.height =
                std::max(each.height,
                         (metrics.ascent + metrics.descent + metrics.lineGap) * style.size * scale);
        };
        // An empty line still takes the height of the style it is in.
        if (each.begin == each.end)
            measure(characters_[std::min(each.begin, characters_.size() - 1)].run);
        for (size_t k = each.begin; k < each.end; ++k) measure(characters_[k].run);
    }
}

void TextLayout::Layout(const std::vector<TextRun>& runs, float scale, const Rect& rect,
                        TextAlignment alignment, std::vector<PlacedGlyph>& out) {
    out.clear();
    Decode(runs);
    // BreakLines needs at least one character for its clamp to the last one.
    if (characters_.empty()) return;
    BreakLines(runs, scale, rect.Size().x);

    const int column = int(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = int(alignment) / 3;     // 0 top, 1 middle, 2 bottom
    float blockHeight = 0;
    for (const Line& line : lines_) blockHeight += line.height;
    // The free space is taken 0, 0.5 or 1 times: a block 40 high in a rect 100 high starts 0, 30
    // or 60 below the top. A block taller than the rect makes it negative, and a bottom-aligned
    // one then sticks out above.
    float top = rect.min.y + (rect.Size().y - blockHeight) * 0.5f * float(row);

    for (const Line& line : lines_) {
        const float left = rect.min.x + (rect.Size().x - line.width) * 0.5f * float(column);
        const float baseline = top + line.ascent;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Character& c = characters_[k];
            const TextRun& style = runs[size_t(c.run)];
            const GlyphMetrics& glyph = glyphs_.Glyph(style.bold, c.codePoint);
            // Nothing is drawn, but BreakLines has already counted its advance, so the gap
            // remains.
            if (!glyph.visible) continue;
            const float size = style.size * scale;
            const float x = left + c.x;
            out.push_back({{{x + glyph.x0 * size, baseline + glyph.y0 * size},
                            {x + glyph.x1 * size, baseline + glyph.y1 * size}},
                           glyph.u0,
                           glyph.v0,
                           glyph.u1,
                           glyph.v1,
                           style.color});
        }
        top += line.height;
    }
}

}  // namespace engine
