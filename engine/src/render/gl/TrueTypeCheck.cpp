/*
 * Walks a font's tables with bounds-checked reads and returns either success or the first problem
 * as text. CheckTrueType drives it: ReadTables locates the tables, ReadMetrics validates the
 * counts and the scale, IndexMap picks a character map, GlyphIndex turns code points into glyph
 * numbers, and CheckGlyph walks each outline. The order matters, because GlyphData dereferences
 * its loca reads untested. That holds only once ReadMetrics has sized loca and CheckGlyph has
 * compared the glyph number with numGlyphs.
 */
#include "render/gl/TrueTypeCheck.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
namespace {
// The outermost glyph is depth 0, so eight levels of components below it pass and a ninth is
// refused. This also ends the recursion when a composite contains itself.
constexpr int kMaxCompositeDepth = 8;
// Pixels from ascent to descent. With ascent 1900 and descent -500 the scale is 40 / 2400, or one
// pixel per 60 font units.
constexpr float kBakeHeight = 40.0f;
constexpr float kMaxGlyphPixels = 4 * kBakeHeight;  // a glyph's side in the atlas
// Drawing a glyph's distance field costs its pixels times its points; DejaVu Sans's whole
// character set costs about 2e7.
constexpr double kMaxDrawingCost = 4e8;
// Added once to the width and once to the height in the cost sum, so even a glyph with a flat box
// is charged for its points.
constexpr float kFieldPadding = 16;

// Failures carry the first thing found wrong; each read is checked against [begin, end).
struct Range {
    // For a table or glyph this is still the whole file: begin and end are absolute positions in
    // it, and an offset stored relative to a table needs that table's begin added before a read.
    std::span<const unsigned char> bytes;
    uint64_t begin = 0, end = 0;

    bool Has(uint64_t at, uint64_t size) const {
        // The size is compared with what remains, because at + size could wrap around for a huge
        // value. Testing at <= end first keeps the subtraction from wrapping too.
        return at >= begin && at <= end && size <= end - at;
    }
    std::optional<uint32_t> U8(uint64_t at) const {
        if (!Has(at, 1)) return std::nullopt;
        return bytes[at];
    }
    std::optional<uint32_t> U16(uint64_t at) const {
        if (!Has(at, 2)) return std::nullopt;
        // Font files store the high byte first: 0x01 0x2C reads as 300.
        return uint32_t(bytes[at]) << 8 | bytes[at + 1];
    }
    std::optional<uint32_t> U32(uint64_t at) const {
        if (!Has(at, 4)) return std::nullopt;
        // Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted
        // by 24 does not fit an int.
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
               uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    }
    std::optional<int> S16(uint64_t at) const {
        const auto value = U16(at);
        if (!value) return std::nullopt;
        // Narrowing to 16 bits first restores the sign: 0xFFFE becomes -2, not 65534.
        return int(int16_t(uint16_t(*value)));
    }
};

// Filled in two steps: ReadTables sets the ranges, and ReadMetrics sets the numbers, which stay
// zero until then. A locFormat of 0 means 16-bit loca entries holding half the offset, 1 means
// 32-bit entries holding all of it.
struct Font {
    Range file, cmap, head, hhea, hmtx, loca, glyf, maxp;
    std::optional<Range> kern;
    uint32_t numGlyphs = 0, longMetrics = 0, locFormat = 0;
    float scale = 0;
};

// The first table with the tag, as stb's search finds it.
Result<Range> FindTable(const Range& file, std::string_view tag, bool required = true) {
    const auto count = file.U16(4);
    // One test covers the 12-byte header and all 16-byte records, so the reads in the loop are
    // dereferenced without another. Ten tables need 172 bytes.
    if (!count || !file.Has(12, uint64_t(*count) * 16))
        return Fail("its table directory is cut off");
    for (uint32_t i = 0; i < *count; ++i) {
        const uint64_t record = 12 + uint64_t(i) * 16;
        if (std::string_view(reinterpret_cast<const char*>(&file.bytes[record]), 4) != tag)
            continue;
        const uint64_t offset = *file.U32(record + 8), length = *file.U32(record + 12);
        // Refusing offset 0 also keeps the end of a found table above zero, which is how
        // ReadTables tells it from an absent one. An optional table that is present but out of
        // bounds still fails.
        if (offset == 0 || !file.Has(offset, length))
            return Fail("its '" + std::string(tag) + "' table lies outside the file");
        return Range{file.bytes, offset, offset + length};
    }
    if (!required) return Range{};
    return Fail("it has no '" + std::string(tag) + "' table");
}

Result<> ReadMetrics(Font& font) {
    const auto locFormat = font.head.U16(font.head.begin + 50);
    const auto numGlyphs = font.maxp.U16(font.maxp.begin + 4);
    const auto ascent = font.hhea.S16(font.hhea.begin + 4);
    const auto descent = font.hhea.S16(font.hhea.begin + 6);
    const auto longMetrics = font.hhea.U16(font.hhea.begin + 34);
    if (!locFormat || !numGlyphs || !ascent || !descent || !longMetrics)
        return Fail("its head, maxp or hhea table is cut off");
    if (*locFormat > 1) return Fail("its glyph index format is unknown");
    if (*ascent - *descent <= 0) return Fail("its ascent is not above its descent");
    // The upper limit keeps numGlyphs - longMetrics below from wrapping. Glyphs past the long
    // entries reuse the last advance, so at least one entry must exist.
    if (*longMetrics == 0 || *longMetrics > *numGlyphs)
        return Fail("its horizontal metrics count is out of range");
    font.locFormat = *locFormat;
    font.numGlyphs = *numGlyphs;
    font.longMetrics = *longMetrics;
    font.scale = kBakeHeight / float(*ascent - *descent);
    // A long entry takes four bytes and each remaining glyph two: 100 glyphs with 80 long entries
    // need 320 + 40 = 360 bytes.
    if (!font.hmtx.Has(font.hmtx.begin,
                       uint64_t(*longMetrics) * 4 + (*numGlyphs - *longMetrics) * 2))
        return Fail("its hmtx table is shorter than its glyphs need");
    // There is one entry more than there are glyphs, because a glyph's end is read from the entry
    // after its own. In the short format 100 glyphs need 202 bytes.
    if (!font.loca.Has(font.loca.begin, (uint64_t(*numGlyphs) + 1) * (*locFormat ? 4 : 2)))
        return Fail("its loca table is shorter than its glyphs need");
    return {};
}

// The cmap subtable stb picks: the last Unicode one listed.
Result<uint64_t> IndexMap(const Range& cmap) {
    const auto count = cmap.U16(cmap.begin + 2);
    if (!count) return Fail("its cmap table is cut off");
    // Zero can stand for "none found", since a found cmap table never begins at 0.
    uint64_t found = 0;
    for (uint32_t i = 0; i < *count; ++i) {
        const uint64_t record = cmap.begin + 4 + uint64_t(i) * 8;
        const auto platform = cmap.U16(record), encoding = cmap.U16(record + 2);
        const auto offset = cmap.U32(record + 4);
        if (!platform || !encoding || !offset) return Fail("its cmap table is cut off");
        // Each match overwrites the one before it. The resulting position is not checked here; the
        // reads in GlyphIndex do that.
        if (*platform == 0 || (*platform == 3 && (*encoding == 1 || *encoding == 10)))
            found = cmap.begin + *offset;
    }
    if (found == 0) return Fail("it maps no Unicode characters");
    return found;
}

// stb_truetype's own lookup, read by read; nullopt when a read leaves the table.
std::optional<uint32_t> GlyphIndex(const Range& cmap, uint64_t map, uint32_t codePoint) {
    const auto format = cmap.U16(map);
    if (!format) return std::nullopt;
    if (*format == 0) {
        const auto bytes = cmap.U16(map + 2);
        if (!bytes) return std::nullopt;
        // The stored length includes the six header bytes, so a length of 262 covers code points 0
        // to 255. Anything beyond it gets the missing glyph, 0.
        if (codePoint + 6 >= *bytes) return 0u;
        return cmap.U8(map + 6 + codePoint);
    }
    if (*format == 6) {
        const auto first = cmap.U16(map + 6), count = cmap.U16(map + 8);
        if (!first || !count) return std::nullopt;
        // The array holds count entries starting at first: with first 32 and count 95 it covers 32
        // to 126.
        if (codePoint < *first || codePoint >= *first + *count) return 0u;
        return cmap.U16(map + 10 + uint64_t(codePoint - *first) * 2);
    }
    if (*format == 4) {
        const auto segX2 = cmap.U16(map + 6), rangeX2 = cmap.U16(map + 8);
        const auto selector = cmap.U16(map + 10), shiftX2 = cmap.U16(map + 12);
        if (!segX2 || !rangeX2 || !selector || !shiftX2 || codePoint > 0xffff) return std::nullopt;
        // The header stores its counts doubled, as byte sizes, hence the halving here and below.
        const uint64_t segments = *segX2 >> 1, endCount = map + 14;
        uint64_t search = endCount, range = *rangeX2 >> 1;
        const auto shifted = cmap.U16(search + (*shiftX2 >> 1) * 2);
        if (!shifted) return std::nullopt;
        if (codePoint >= *shifted) search += (*shiftX2 >> 1) * 2;
        // Steps back one entry, so the loop can add ever smaller steps and end just before the
        // first segment whose end reaches the code point. With ends 50, 100, 150, 200, 65535, a
        // shift of one entry and a selector of 2, code point 120 starts at entry 1, steps back to
        // 0, stays there at 150, moves to 1 past 100, and the final step gives entry 2.
        search -= 2;
        for (uint32_t left = *selector; left; --left) {
            range >>= 1;
            // Step sizes and the number of rounds come from the file, so every probe needs its own
            // check.
            const auto end = cmap.U16(search + range * 2);
            if (!end) return std::nullopt;
            if (codePoint > *end) search += range * 2;
        }
        search += 2;
        if (search < endCount) return std::nullopt;
        const uint64_t item = uint16_t((search - endCount) >> 1);  // as stb narrows it
        // Four parallel arrays of two-byte entries follow each other from map + 14, with two
        // padding bytes after the first. For three segments the ends lie at 14, the starts at 22,
        // the deltas at 28 and the range offsets at 34.
        const auto start = cmap.U16(map + 14 + segments * 2 + 2 + 2 * item);
        const auto last = cmap.U16(endCount + 2 * item);
        if (!start || !last) return std::nullopt;
        // The search only compares ends, so a code point in a gap between segments is caught here.
        if (codePoint < *start || codePoint > *last) return 0u;
        const uint64_t offsetAt = map + 14 + segments * 6 + 2 + 2 * item;
        const auto offset = cmap.U16(offsetAt);
        if (!offset) return std::nullopt;
        if (*offset == 0) {
            const auto delta = cmap.S16(map + 14 + segments * 4 + 2 + 2 * item);
            if (!delta) return std::nullopt;
            // The sum is taken modulo 65536: code point 65 with delta -29 gives glyph 36.
            return uint32_t(uint16_t(codePoint + *delta));
        }
        // A non-zero offset counts bytes from the place where it is itself stored.
        return cmap.U16(offsetAt + *offset + uint64_t(codePoint - *start) * 2);
    }
    if (*format == 12 || *format == 13) {
        // stb's binary search stays inside the group array: the array must lie in the table.
        const auto groups = cmap.U32(map + 12);
        if (!groups || !cmap.Has(map + 16, uint64_t(*groups) * 12)) return std::nullopt;
        // The array check above makes these dereferences valid. For a group from 1000 to 1010 with
        // glyph 50, code point 1003 gives 53 in format 12 and 50 in format 13.
        for (uint64_t group = map + 16; group < map + 16 + uint64_t(*groups) * 12; group += 12)
            if (codePoint >= *cmap.U32(group) && codePoint <= *cmap.U32(group + 4))
                return *format == 12 ? *cmap.U32(group + 8) + codePoint - *cmap.U32(group)
                                     : *cmap.U32(group + 8);
        return 0u;
    }
    return std::nullopt;  // formats stb does not read (2, 8, 10, 14) are refused
}

// Where the glyph's data lies in glyf, as stb finds it; an empty range for an empty glyph.
Result<Range> GlyphData(const Font& font, uint32_t glyph) {
    // Needs a glyph below numGlyphs and a font that went through ReadMetrics, or the loca reads
    // below may be empty.
    const uint64_t size = font.locFormat ? 4 : 2;
    const uint64_t at = font.loca.begin + glyph * size;
    const uint64_t from = font.locFormat ? *font.loca.U32(at) : uint64_t(*font.loca.U16(at)) * 2;
    const uint64_t to =
        font.locFormat ? *font.loca.U32(at + size) : uint64_t(*font.loca.U16(at + size)) * 2;
    // Equal offsets mean a glyph without an outline, such as a space. Callers recognise it by an
    // end of 0.
    if (from == to) return Range{};
    // The order test comes first so that to - from cannot wrap. Ten bytes is the glyph header,
    // which lets callers dereference its five numbers untested.
    if (from > to || !font.glyf.Has(font.glyf.begin + from, to - from) || to - from < 10)
        return Fail("glyph " + std::to_string(glyph) + " lies outside its glyf table");
    return Range{font.glyf.bytes, font.glyf.begin + from, font.glyf.begin + to};
}

// Follows the layout of the data: contour ends, instructions, packed flags, then all x and all y
// coordinates. It needs at least one contour, as flags.back() relies on a point being there.
Result<> CheckSimpleGlyph(const Range& data, int contours, uint32_t glyph, uint64_t& points) {
    const std::string name = "glyph " + std::to_string(glyph);
    uint64_t at = data.begin + 10;
    int64_t previous = -1, lastStart = 0;
    for (int i = 0; i < contours; ++i, at += 2) {
        const auto end = data.U16(at);
        // Starting from -1, ends that strictly rise give each contour at least one point.
        if (!end || int64_t(*end) <= previous) return Fail(name + " has bad contour ends");
        lastStart = previous + 1;
        previous = *end;
    }
    // The last end is the index of the last point: ends 3 and 7 make 8 points.
    const uint32_t own = uint32_t(previous) + 1;
    points += own;
    const auto instructions = data.U16(at);
    if (!instructions) return Fail(name + " is cut off");
    // This may step past the end of the data; the next checked read then fails.
    at += 2 + *instructions;
    std::vector<uint32_t> flags(own);
    for (uint32_t i = 0; i < own;) {
        const auto flag = data.U8(at++);
        if (!flag) return Fail(name + " is cut off");
        uint32_t repeats = 0;
        // Bit 8 says the next byte holds how many more times the flag applies, so a count of 3
        // fills four entries.
        if (*flag & 8) {
            const auto count = data.U8(at++);
            if (!count) return Fail(name + " is cut off");
            repeats = *count;
        }
        // Stopping at own keeps a long repeat from writing past the vector.
        for (uint32_t k = 0; k <= repeats && i < own; ++k) flags[i++] = *flag;
    }
    // stb looks one point past a contour that starts off the curve: past the last point, for a
    // last contour of one such point.
    if (lastStart == previous && !(flags.back() & 1)) return Fail(name + " ends off its curve");
    // One pass sums the x bytes and one the y bytes. A short coordinate takes one byte, an
    // unchanged one none, any other two: x flags 2, 16 and 0 take 1 + 0 + 2 bytes. Nothing is read
    // here, so a single test afterwards is enough.
    for (const auto& [shortBit, sameBit] : {std::pair{2u, 16u}, std::pair{4u, 32u}})
        for (uint32_t flag : flags) at += (flag & shortBit) ? 1 : (flag & sameBit) ? 0 : 2;
    if (at > data.end) return Fail(name + " is cut off");
    return {};
}

// Adds the glyph's points (its components' too) to `points`.
Result<> CheckGlyph(const Font& font, uint32_t glyph, int depth, uint64_t& points) {
    const std::string name = "glyph " + std::to_string(glyph);
    // Must come before GlyphData, which trusts the number.
    if (glyph >= font.numGlyphs) return Fail(name + " is beyond its glyph count");
    if (depth > kMaxCompositeDepth) return Fail(name + " nests composite glyphs too deep");
    const Result<Range> data = GlyphData(font, glyph);
    if (!data) return Fail(data.Error());
    if (data->end == 0) return {};
    const int contours = *data->S16(data->begin);
    const int x0 = *data->S16(data->begin + 2), y0 = *data->S16(data->begin + 4);
    const int x1 = *data->S16(data->begin + 6), y1 = *data->S16(data->begin + 8);
    // Box sides are in font units: at 60 units a pixel, a side above 9600 exceeds the 160-pixel
    // limit.
    if (x0 > x1 || y0 > y1 || float(x1 - x0) * font.scale > kMaxGlyphPixels ||
        float(y1 - y0) * font.scale > kMaxGlyphPixels)
        return Fail(name + " has a bad bounding box");
    if (contours > 0) return CheckSimpleGlyph(*data, contours, glyph, points);
    uint64_t at = data->begin + 10;
    // A negative contour count marks a composite glyph; zero contours skip the loop and pass.
    for (bool more = contours < 0; more;) {
        const auto flags = data->U16(at), component = data->U16(at + 2);
        // stb places components by offsets only (flag 2), never by matching points.
        if (!flags || !component || !(*flags & 2)) return Fail(name + " has a bad component");
        // Four bytes of flags and glyph number, then two offsets of two bytes or one byte each.
        at += 4 + ((*flags & 1) ? 4 : 2);
        // An optional transform follows: one scale, separate x and y scales, or a 2x2 matrix.
        at += (*flags & 8) ? 2 : (*flags & 64) ? 4 : (*flags & 128) ? 8 : 0;
        if (at > data->end) return Fail(name + " is cut off");
        if (Result<> inner = CheckGlyph(font, *component, depth + 1, points); !inner) return inner;
        // Components shared many times over would multiply the work without bound.
        if (++points > 1u << 16) return Fail(name + " has too many components");
        more = *flags & 32;
    }
    return {};
}

Result<> CheckKern(const Range& kern) {
    const auto tables = kern.U16(kern.begin + 2), coverage = kern.U16(kern.begin + 8);
    const auto pairs = kern.U16(kern.begin + 10);
    if (!tables || !coverage || !pairs) return Fail("its kern table is cut off");
    // Pairs are sized only for a first subtable with coverage 1. They start at byte 18 and take
    // six bytes each, so 100 pairs need 618.
    if (*tables >= 1 && *coverage == 1 && !kern.Has(kern.begin + 18, uint64_t(*pairs) * 6))
        return Fail("its kern table is shorter than its pairs");
    return {};
}

Result<Font> ReadTables(std::span<const unsigned char> bytes) {
    Font font;
    font.file = Range{bytes, 0, bytes.size()};
    std::pair<Range*, const char*> tables[] = {
        {&font.cmap, "cmap"}, {&font.head, "head"}, {&font.hhea, "hhea"}, {&font.hmtx, "hmtx"},
        {&font.loca, "loca"}, {&font.glyf, "glyf"}, {&font.maxp, "maxp"}};
    for (auto& [table, tag] : tables) {
        Result<Range> found = FindTable(font.file, tag);
        if (!found) return Fail(found.Error());
        *table = *found;
    }
    Result<Range> kern = FindTable(font.file, "kern", false);
    if (!kern) return Fail(kern.Error());
    // A kern table of length zero still has a non-zero end, so it is kept and CheckKern refuses it
    // as cut off.
    if (kern->end != 0) font.kern = *kern;
    return font;
}
}  // namespace

Result<> CheckTrueType(std::span<const unsigned char> bytes,
                       const std::vector<char32_t>& codePoints) {
    Result<Font> read = ReadTables(bytes);
    if (!read) return Fail(read.Error());
    Font& font = *read;
    if (Result<> metrics = ReadMetrics(font); !metrics) return metrics;
    if (font.kern)
        if (Result<> kern = CheckKern(*font.kern); !kern) return kern;
    const Result<uint64_t> map = IndexMap(font.cmap);
    if (!map) return Fail(map.Error());
    std::set<uint32_t> glyphs{0};  // the missing-glyph box
    for (char32_t codePoint : codePoints) {
        const std::optional<uint32_t> glyph = GlyphIndex(font.cmap, *map, uint32_t(codePoint));
        if (!glyph) return Fail("its character map leaves its cmap table");
        // Characters sharing a glyph are checked and charged once, as the set drops duplicates.
        glyphs.insert(*glyph);
    }
    double cost = 0;
    for (uint32_t glyph : glyphs) {
        uint64_t points = 0;
        if (Result<> checked = CheckGlyph(font, glyph, 0, points); !checked) return checked;
        const Result<Range> data = GlyphData(font, glyph);
        if (data->end == 0) continue;
        const float width = float(*data->S16(data->begin + 6) - *data->S16(data->begin + 2));
        const float height = float(*data->S16(data->begin + 8) - *data->S16(data->begin + 4));
        // A glyph of 20 by 24 pixels with 30 points costs 36 * 40 * 30 = 43200.
        cost += double(width * font.scale + kFieldPadding) *
                double(height * font.scale + kFieldPadding) * double(points);
    }
    if (cost > kMaxDrawingCost) return Fail("its glyphs would take too long to draw");
    return {};
}

}  // namespace engine
