#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "render/gl/GlyphSource.h"

namespace engine {

// A regular and a bold face in one single-channel atlas of signed distance fields, so text
// stays sharp at every size from one bake. Covers printable ASCII and Latin-1; other code points
// show as '?'. Every glyph's place is set when the faces load, but its field is baked when the
// glyph is first asked for, or a few a frame ahead of that: baking them all at once took half
// the start-up of a phone's first frame.
class FontAtlas : public GlyphSource {
public:
    // A part of the atlas whose texels changed.
    struct Area {
        int x, y, width, height;
    };

    FontAtlas();
    ~FontAtlas() override;

    // Fails when a face cannot be read or the glyphs do not fit.
    Result<> Load(const std::filesystem::path& regular, const std::filesystem::path& bold);

    int Width() const { return kAtlasSize; }
    int Height() const { return kAtlasSize; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // The areas baked since the last call, for the texture to take.
    std::vector<Area> TakeBaked();
    // Bakes up to `count` glyphs that were not asked for yet; false once every glyph is baked.
    bool BakeAhead(int count);
    // The distance field's spread, in atlas texels either side of an outline.
    static constexpr int kPadding = 5;

    // Bakes the glyph's field first, the first time it is asked for.
    const GlyphMetrics& Glyph(bool bold, char32_t codePoint) const override;
    float Kerning(bool bold, char32_t left, char32_t right) const override;
    LineMetrics Lines(bool bold) const override;

private:
    static constexpr int kAtlasSize = 1024;
    struct Face;
    void Bake(Face& face, char32_t codePoint) const;

    std::unique_ptr<Face> faces_[2];
    // Written by the first ask for a glyph, which reads as a lookup to the text's layout.
    mutable std::vector<uint8_t> pixels_;
    mutable std::vector<Area> baked_;
    int aheadCursor_ = 0;  // into the covered code points of both faces
};

}  // namespace engine
