#pragma once

namespace engine {

// One glyph, measured for a font size of 1: multiply by the size in pixels.
// The box is relative to the pen on the baseline, y down; uv is where the
// glyph's distance field sits in the atlas.
struct GlyphMetrics {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool visible = false;  // false for spaces and glyphs without an outline
};

// Vertical metrics of a face for a font size of 1 (ascent up, descent down, both positive).
struct LineMetrics {
    float ascent = 0.8f, descent = 0.2f, lineGap = 0.0f;
};

// What text layout needs from a font: glyphs by code point, in a regular and a bold face.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Never null: a missing code point gives a stand-in glyph.
    virtual const GlyphMetrics& Glyph(bool bold, char32_t codePoint) const = 0;
    virtual float Kerning(bool bold, char32_t left, char32_t right) const = 0;
    virtual LineMetrics Lines(bool bold) const = 0;
};

}  // namespace engine
