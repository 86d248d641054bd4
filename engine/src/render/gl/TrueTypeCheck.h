#pragma once

#include <span>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// stb_truetype trusts every offset in a font file. This walks the same tables it reads to lay
// out and draw the given code points (the table directory, head, maxp, hhea, hmtx, cmap, loca,
// glyf and kern), with every read checked against the file's size, and refuses a damaged font
// before stb sees it. It also bounds what drawing costs: glyph sizes, points and the depth of
// composite glyphs. The font's GPOS table is not checked: the atlas kerns from 'kern' alone.
Result<> CheckTrueType(std::span<const unsigned char> font,
                       const std::vector<char32_t>& codePoints);

}  // namespace engine
