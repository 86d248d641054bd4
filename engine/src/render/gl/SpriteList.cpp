#include "render/gl/SpriteList.h"

#include <cmath>

namespace engine {

void SpriteList::Emit(const Vector3 (&corners)[4], const Vector2 (&locals)[4], Color color,
                      Kind kind, float radius, float halfWidth, float halfHeight) {
    const Shader shader = kind == kGlyph || kind == kGlyphHalo ? kGlyphs
                          : kind == kPlainRect                 ? kPlain
                                                               : kShapes;
    if (runs_.empty() || runs_.back().shader != shader)
        runs_.push_back({vertices_.size(), 0, shader});
    runs_.back().count += 6;
    for (int corner : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(
            {corners[corner], locals[corner], color, float(kind), radius, halfWidth, halfHeight});
}

void SpriteList::Quad(Vector3 centre, Vector3 halfRight, Vector3 halfUp, float halfWidth,
                      float halfHeight, Color color, Kind kind, float radius) {
    const Vector3 corners[4] = {centre - halfRight - halfUp, centre + halfRight - halfUp,
                                centre + halfRight + halfUp, centre - halfRight + halfUp};
    const Vector2 locals[4] = {{-halfWidth, -halfHeight},
                               {halfWidth, -halfHeight},
                               {halfWidth, halfHeight},
                               {-halfWidth, halfHeight}};
    Emit(corners, locals, color, kind, radius, halfWidth, halfHeight);
}

void SpriteList::ScreenRect(const Rect& rect, Color color, float radius) {
    const Vector2 half = rect.Size() * 0.5f;
    const Vector2 centre = rect.min + half;
    const auto whole = [](float pixels) { return pixels == std::round(pixels); };
    const bool plain = radius <= 0 && whole(rect.min.x) && whole(rect.min.y) && whole(rect.max.x) &&
                       whole(rect.max.y);
    Quad({centre.x, centre.y, 0}, {half.x, 0, 0}, {0, half.y, 0}, half.x, half.y, color,
         plain ? kPlainRect : kRoundedRect, radius);
}

void SpriteList::ScreenGlyph(const PlacedGlyph& glyph, Color color, Vector2 offset, Kind kind) {
    const Vector2 min = glyph.box.min + offset, max = glyph.box.max + offset;
    const Vector3 corners[4] = {
        {min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
    Glyph(corners, glyph, color, kind);
}

void SpriteList::Glyph(const Vector3 (&corners)[4], const PlacedGlyph& glyph, Color color,
                       Kind kind) {
    const Vector2 locals[4] = {
        {glyph.u0, glyph.v0}, {glyph.u1, glyph.v0}, {glyph.u1, glyph.v1}, {glyph.u0, glyph.v1}};
    Emit(corners, locals, color, kind, 0, 0, 0);
}

}  // namespace engine
