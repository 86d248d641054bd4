#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "render/gl/GlyphSource.h"

namespace engine {

// A regular and a bold face baked once into one single-channel atlas of
// signed distance fields, so text stays sharp at every size from one bake.
// Covers printable ASCII and Latin-1; other code points show as '?'.
class FontAtlas : public GlyphSource {
public:
    FontAtlas();
    ~FontAtlas() override;

    // Fails when a face cannot be read or the glyphs do not fit.
    Result<> Load(const std::filesystem::path& regular, const std::filesystem::path& bold);

    int Width() const { return kAtlasSize; }
    int Height() const { return kAtlasSize; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // The distance field's spread, in atlas texels either side of an outline.
    static constexpr int kPadding = 5;

    const GlyphMetrics& Glyph(bool bold, char32_t codePoint) const override;
    float Kerning(bool bold, char32_t left, char32_t right) const override;
    LineMetrics Lines(bool bold) const override;

private:
    static constexpr int kAtlasSize = 1024;
    struct Face;

    std::unique_ptr<Face> faces_[2];
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
