/*
 * Lays out and rasterises the glyphs of a regular and a bold font. Load checks each file, measures
 * the glyphs and reserves their atlas places without drawing them. Glyph and BakeAhead later call
 * Bake, which fills pixels_ and queues the changed area for TakeBaked. Glyph, Kerning and Lines
 * dereference the faces, so Load must have succeeded first.
 */
#include "render/gl/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/platform/OutsideFile.h"
#include "render/gl/ShelfPacker.h"
#include "render/gl/TrueTypeCheck.h"

namespace engine {

namespace {
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;  // DejaVu Sans is under 1 MB
constexpr float kBakeHeight = 40.0f;                 // pixels from descent to ascent in the atlas
constexpr unsigned char kOnEdge = 128;
// 128 / 5 is 25.6 levels per pixel: a texel is 128 on the outline and falls to 0 five pixels
// outside it.
constexpr float kDistanceScale = float(kOnEdge) / float(FontAtlas::kPadding);

// The gap leaves out the control codes and the no-break space, giving 95 + 95 = 190 code points.
bool Covered(char32_t codePoint) {
    return (codePoint >= 32 && codePoint < 127) || (codePoint >= 0xA1 && codePoint <= 0xFF);
}
// BakeAhead's cursor indexes this list, so its order and length must stay fixed.
const std::vector<char32_t>& CoveredCodePoints() {
    static const std::vector<char32_t> codePoints = [] {
        std::vector<char32_t> covered;
        for (char32_t codePoint = 32; codePoint <= 0xFF; ++codePoint)
            if (Covered(codePoint)) covered.push_back(codePoint);
        return covered;
    }();
    return codePoints;
}
}  // namespace

struct FontAtlas::Face {
    // stb_truetype's info points into these bytes, so they must not be resized or freed while info
    // is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;  // font units to atlas pixels
    LineMetrics lines;
    std::unordered_map<char32_t, GlyphMetrics> glyphs;
    GlyphMetrics missing;
    // Where each glyph whose field is not baked yet goes.
    std::unordered_map<char32_t, Area> unbaked;
};

// Defined here, where Face is complete, because destroying the unique_ptr members needs its full
// type.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

Result<> FontAtlas::Load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    pixels_.assign(size_t(kAtlasSize) * kAtlasSize, 0);
    baked_.clear();
    aheadCursor_ = 0;
    ShelfPacker packer(kAtlasSize, kAtlasSize);
    const std::filesystem::path* files[2] = {&regular, &bold};
    for (int index = 0; index < 2; ++index) {
        auto face = std::make_unique<Face>();
        const Result<std::string> read = ReadOutsideFile(*files[index], kMaxFontBytes);
        if (!read) return Fail("the font " + files[index]->string() + " " + read.Error());
        face->data.assign(read->begin(), read->end());
        // Must come before stbtt_InitFont, as stb_truetype follows the file's offsets without
        // range checks.
        if (const Result<> whole = CheckTrueType(face->data, CoveredCodePoints()); !whole)
            return Fail("the font " + files[index]->string() + " is damaged: " + whole.Error());
        if (!stbtt_InitFont(&face->info, face->data.data(), 0)) {
            return Fail("cannot read the font " + files[index]->string());
        }
        face->info.gpos = 0;  // kerning from the checked 'kern' table only
        face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeHeight);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
        // A font size of 1 spans descent to ascent. With ascent 1900 and descent -500 units,
        // perSize is 1/2400, so an advance of 1200 becomes 0.5.
        const float perSize = face->scale / kBakeHeight;  // font units to a font size of 1
        face->lines = {float(ascent) * perSize, -float(descent) * perSize,
                       float(lineGap) * perSize};

        for (char32_t codePoint : CoveredCodePoints()) {
            GlyphMetrics glyph;
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&face->info, int(codePoint), &advance, &bearing);
            glyph.advance = float(advance) * perSize;
            // The box the field will have: the outline's pixels and the spread around them.
            int left = 0, top = 0, right = 0, bottom = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&face->info, int(codePoint), face->scale,
                                                face->scale, 0, 0, &left, &top, &right, &bottom);
            // A blank glyph such as the space has an empty box: it keeps its advance but takes no
            // atlas place.
            if (left != right && top != bottom) {
                const int xOffset = left - kPadding, yOffset = top - kPadding;
                // Padding goes on both sides: an outline 20 wide gets a box of 30. With left at 2,
                // xOffset is -3, so x0 is -0.075 and x1 is 0.675.
                const int width = right - left + 2 * kPadding;
                const int height = bottom - top + 2 * kPadding;
                const std::optional<ShelfPacker::Spot> spot = packer.Pack(width, height);
                if (!spot) return Fail("the glyphs do not fit the font atlas");
                face->unbaked[codePoint] = {spot->x, spot->y, width, height};
                glyph.visible = true;
                glyph.x0 = float(xOffset) / kBakeHeight;
                glyph.y0 = float(yOffset) / kBakeHeight;
                glyph.x1 = float(xOffset + width) / kBakeHeight;
                glyph.y1 = float(yOffset + height) / kBakeHeight;
                glyph.u0 = float(spot->x) / kAtlasSize;
                glyph.v0 = float(spot->y) / kAtlasSize;
                glyph.u1 = float(spot->x + width) / kAtlasSize;
                glyph.v1 = float(spot->y + height) / kAtlasSize;
            }
            face->glyphs[codePoint] = glyph;
        }
        // '?' is among the covered code points, so this copies an entry the loop has filled.
        face->missing = face->glyphs[U'?'];
        faces_[index] = std::move(face);
    }
    return {};
}

void FontAtlas::Bake(Face& face, char32_t codePoint) const {
    const auto place = face.unbaked.find(codePoint);
    // Nothing is waiting for a glyph that is blank or already baked.
    if (place == face.unbaked.end()) return;
    const Area area = place->second;
    // Erased before rasterising, so a glyph that yields no field is not tried again on every
    // lookup.
    face.unbaked.erase(place);
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    unsigned char* field =
        stbtt_GetCodepointSDF(&face.info, face.scale, int(codePoint), kPadding, kOnEdge,
                              kDistanceScale, &width, &height, &xOffset, &yOffset);
    if (!field) return;
    // The place was measured as stb_truetype measures the field; the clamp only keeps a font
    // that disagrees inside it.
    const int columns = std::min(width, area.width);
    for (int row = 0; row < std::min(height, area.height); ++row)
        std::copy_n(field + row * width, columns,
                    pixels_.begin() + (area.y + row) * kAtlasSize + area.x);
    stbtt_FreeSDF(field, nullptr);
    baked_.push_back(area);
}

const GlyphMetrics& FontAtlas::Glyph(bool bold, char32_t codePoint) const {
    Face& face = *faces_[bold ? 1 : 0];
    const auto found = face.glyphs.find(codePoint);
    const bool covered = found != face.glyphs.end();
    // Once everything is baked this skips the extra lookup. An uncovered code point bakes '?',
    // whose place face.missing describes.
    if (!face.unbaked.empty()) Bake(face, covered ? codePoint : U'?');
    // The glyph map does not change after Load, so the reference holds until another Load replaces
    // the face.
    return covered ? found->second : face.missing;
}

std::vector<FontAtlas::Area> FontAtlas::TakeBaked() {
    // Leaves the queue empty, so each area is handed out once.
    return std::exchange(baked_, {});
}

bool FontAtlas::BakeAhead(int count) {
    const std::vector<char32_t>& codePoints = CoveredCodePoints();
    // Load sets the bold face last, so on a first load its presence means both are ready; before
    // that there is nothing to bake.
    const int total = faces_[1] ? int(2 * codePoints.size()) : 0;
    for (; count > 0 && aheadCursor_ < total; ++aheadCursor_) {
        // The cursor runs through the regular face, then the bold: with 190 code points, 200 is
        // entry 10 of the bold face.
        Face& face = *faces_[size_t(aheadCursor_) / codePoints.size()];
        const char32_t codePoint = codePoints[size_t(aheadCursor_) % codePoints.size()];
        // Glyphs already baked or blank do not use up the count.
        if (!face.unbaked.contains(codePoint)) continue;
        Bake(face, codePoint);
        --count;
    }
    return aheadCursor_ < total;
}

float FontAtlas::Kerning(bool bold, char32_t left, char32_t right) const {
    const Face& face = *faces_[bold ? 1 : 0];
    // Load passed only the covered code points to CheckTrueType, so other pairs get no kerning
    // rather than a lookup.
    if (!Covered(left) || !Covered(right)) return 0;
    return float(stbtt_GetCodepointKernAdvance(&face.info, int(left), int(right))) * face.scale /
           kBakeHeight;
}

LineMetrics FontAtlas::Lines(bool bold) const {
    return faces_[bold ? 1 : 0]->lines;
}

}  // namespace engine
