/*
 * Turns rects, glyphs and free quads into one flat vertex array, with a list of runs telling which
 * shader draws which stretch of it. The quad builders all end in Emit, which appends six vertices
 * and extends or opens a run. GroupByShader and TakeCover then rewrite vertices and runs together,
 * stepping six vertices at a time. Group before taking a cover: grouping afterwards could carry
 * quads across the position the cover reports.
 */
#include "render/gl/SpriteList.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Corners go round the quad's outline, since the two triangles 0-1-2 and 0-2-3 share the diagonal
// from 0 to 2. Exactly six vertices go in per quad, which is what lets the later passes find quads
// by stride alone.
void SpriteList::Emit(const Vector3 (&corners)[4], const Vector2 (&locals)[4], Color color,
                      Kind kind, float radius, float halfWidth, float halfHeight) {
    const Shader shader = kind == kGlyph || kind == kGlyphHalo ? kGlyphs
                          : kind == kPlainRect                 ? kPlain
                                                               : kShapes;
    // Only a change of shader opens a run, so a rounded rect followed by a soft disc stays in one.
    // Runs lie end to end and cover the whole vertex array.
    if (runs_.empty() || runs_.back().shader != shader)
        runs_.push_back({vertices_.size(), 0, shader});
    runs_.back().count += 6;
    for (int corner : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(
            {corners[corner], locals[corner], color, float(kind), radius, halfWidth, halfHeight});
}

// The half extents in world or screen units place the corners, while halfWidth and halfHeight set
// the scale of the local offsets the shape shader measures distance in.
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
    // The rim's pixels are those whose smoothing could fall below full cover.
    constexpr float kRim = 2, kMinMiddle = 16;
    // Splitting needs at least 16 pixels between the corner squares on both axes: with radius 10,
    // a rect 36 wide qualifies and one 35 wide is drawn whole. A radius of at least kRim keeps the
    // cuts below in ascending order.
    if (plain || rect.Size().x - 2 * radius < kMinMiddle ||
        rect.Size().y - 2 * radius < kMinMiddle || radius < kRim) {
        Quad({centre.x, centre.y, 0}, {half.x, 0, 0}, {0, half.y, 0}, half.x, half.y, color,
             plain ? kPlainRect : kRoundedRect, radius);
        return;
    }
    // Columns and rows of the cuts, each worked out once so that neighbours share edges exactly.
    const float x[6] = {rect.min.x,          rect.min.x + kRim, rect.min.x + radius,
                        rect.max.x - radius, rect.max.x - kRim, rect.max.x};
    const float y[6] = {rect.min.y,          rect.min.y + kRim, rect.min.y + radius,
                        rect.max.y - radius, rect.max.y - kRim, rect.max.y};
    // Arguments are indices into the cuts, not pixels.
    const auto part = [&](int x0, int y0, int x1, int y1) {
        RoundedRectPart(rect, {{x[x0], y[y0]}, {x[x1], y[y1]}}, color, radius);
    };
    part(0, 0, 2, 2), part(3, 0, 5, 2), part(3, 3, 5, 5), part(0, 3, 2, 5);  // corners
    part(2, 0, 3, 1), part(2, 4, 3, 5), part(0, 2, 1, 3), part(4, 2, 5, 3);  // the rim between
    // Zero locals and shape values will do here, because the plain fragment shader reads only the
    // colour.
    const auto middle = [&](int x0, int y0, int x1, int y1) {
        const Vector3 corners[4] = {
            {x[x0], y[y0], 0}, {x[x1], y[y0], 0}, {x[x1], y[y1], 0}, {x[x0], y[y1], 0}};
        Emit(corners, {}, color, kPlainRect, 0, 0, 0);
    };
    // A strip above, a wide band across and a strip below fill what the corners and rim leave. The
    // eleven pieces tile the rect without overlapping, as a translucent colour would show darker
    // or denser wherever two of them met.
    middle(2, 1, 3, 2), middle(1, 2, 4, 3), middle(2, 3, 3, 4);
}

void SpriteList::RoundedRectPart(const Rect& whole, const Rect& part, Color color, float radius) {
    const Vector2 half = whole.Size() * 0.5f, centre = whole.min + half;
    const Vector3 corners[4] = {{part.min.x, part.min.y, 0},
                                {part.max.x, part.min.y, 0},
                                {part.max.x, part.max.y, 0},
                                {part.min.x, part.max.y, 0}};
    Vector2 locals[4];
    // Offsets are taken from the centre of the whole rect, not of the part, so the shader finds
    // the same distance to the edge as if the rect were one quad.
    for (int i = 0; i < 4; ++i) locals[i] = {corners[i].x - centre.x, corners[i].y - centre.y};
    Emit(corners, locals, color, kRoundedRect, radius, half.x, half.y);
}

void SpriteList::ScreenGlyph(const PlacedGlyph& glyph, Color color, Vector2 offset, Kind kind) {
    const Vector2 min = glyph.box.min + offset, max = glyph.box.max + offset;
    const Vector3 corners[4] = {
        {min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
    Glyph(corners, glyph, color, kind);
}

// Here the locals carry atlas coordinates, matched corner by corner to the box, and the glyph
// shader needs no radius or half size.
void SpriteList::Glyph(const Vector3 (&corners)[4], const PlacedGlyph& glyph, Color color,
                       Kind kind) {
    const Vector2 locals[4] = {
        {glyph.u0, glyph.v0}, {glyph.u1, glyph.v0}, {glyph.u1, glyph.v1}, {glyph.u0, glyph.v1}};
    Emit(corners, locals, color, kind, 0, 0, 0);
}

namespace {

// The screen bounds of the quad whose six vertices start at `first`.
Rect QuadBounds(const std::vector<SpriteVertex>& vertices, size_t first) {
    // Starting from a real vertex rather than zero keeps the screen origin out of the bounds.
    Rect bounds{{vertices[first].position.x, vertices[first].position.y},
                {vertices[first].position.x, vertices[first].position.y}};
    for (size_t i = first + 1; i < first + 6; ++i) {
        const Vector3 p = vertices[i].position;
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

// Edges that only touch count as meeting: a pixel on the edge may belong to both.
bool Meet(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

Rect Union(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

}  // namespace

void SpriteList::GroupByShader() {
    if (runs_.size() < 2) return;
    size_t used = 0;  // batches_ keeps its vectors' storage beyond this
    bool moved = false;
    for (const Run& run : runs_) {
        for (size_t first = run.first; first < run.first + run.count; first += 6) {
            const Rect bounds = QuadBounds(vertices_, first);
            // The quad may go no earlier than the last batch holding a quad it meets.
            size_t earliest = 0;
            // Searches from the newest batch back, so the first hit is the last batch the quad
            // must not precede.
            for (size_t b = used; b-- > 0;) {
                const Batch& batch = batches_[b];
                // The batch's joint bounds rule out most of the work cheaply; they may span empty
                // space, so a hit is confirmed quad by quad.
                if (!Meet(batch.bounds, bounds)) continue;
                const bool meets = std::any_of(
                    batch.quads.begin(), batch.quads.end(),
                    [&](const BatchedQuad& other) { return Meet(other.bounds, bounds); });
                if (meets) {
                    earliest = b;
                    break;
                }
            }
            // The batch that was met is itself a candidate, since appending there still draws the
            // quad after the one it meets. Take a plain rect, a glyph on it and a second plain
            // rect: clear of the glyph, the second joins batch 0 and two draws remain; touching
            // it, the search starts at batch 1 and opens batch 2.
            size_t b = earliest;
            while (b < used && batches_[b].shader != run.shader) ++b;
            if (b == used) {
                // Growing the vector may move its batches, so the reference is taken only
                // afterwards.
                if (used == batches_.size()) batches_.emplace_back();
                Batch& fresh = batches_[used++];
                fresh.shader = run.shader;
                fresh.bounds = bounds;
                fresh.quads.clear();
            }
            // Joining any batch but the last means the order changed. If that never happens, the
            // vertices and runs are left as they are.
            moved = moved || b + 1 != used;
            batches_[b].bounds = Union(batches_[b].bounds, bounds);
            batches_[b].quads.push_back({first, bounds});
        }
    }
    if (!moved) return;
    // The quads' stored positions refer to the old array, so the new order is built beside it and
    // swapped in only when complete.
    grouped_.clear();
    runs_.clear();
    for (size_t b = 0; b < used; ++b) {
        runs_.push_back({grouped_.size(), batches_[b].quads.size() * 6, batches_[b].shader});
        for (const BatchedQuad& quad : batches_[b].quads)
            grouped_.insert(grouped_.end(), vertices_.begin() + long(quad.first),
                            vertices_.begin() + long(quad.first + 6));
    }
    vertices_.swap(grouped_);
}

std::optional<SpriteList::Cover> SpriteList::TakeCover(Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return std::nullopt;
    // Plain rects are axis-aligned screen rects: their corners tell their extent.
    const auto covers = [&](size_t at) {
        const Rect bounds = QuadBounds(vertices_, at);
        return bounds.min.x <= 0 && bounds.min.y <= 0 && bounds.max.x >= screen.x &&
               bounds.max.y >= screen.y;
    };
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run run = runs_[r];
        if (run.shader != kPlain) continue;
        for (size_t at = run.first; at < run.first + run.count; at += 6) {
            if (!covers(at)) continue;
            const Color color = vertices_[at].color;
            // Everything behind the removed quad slides down by six vertices, and the later runs'
            // starts must follow.
            vertices_.erase(vertices_.begin() + long(at), vertices_.begin() + long(at + 6));
            for (size_t later = r + 1; later < runs_.size(); ++later) runs_[later].first -= 6;
            // The run is cut where the cover was, so the tint can change there.
            const size_t before = at - run.first, after = run.count - before - 6;
            // For example, a run at 12 with 18 vertices and its cover at 18 becomes runs at 12 and
            // 18 of six vertices each. Both are plain, yet they stay separate.
            if (before > 0 && after > 0) {
                runs_[r].count = before;
                runs_.insert(runs_.begin() + long(r + 1), Run{at, after, kPlain});
            } else if (before > 0) {
                runs_[r].count = before;
            } else if (after > 0) {
                // The cover came first in its run, so the rest now starts where the cover stood.
                runs_[r] = Run{at, after, kPlain};
            } else {
                runs_.erase(runs_.begin() + long(r));
            }
            // After the removal this index is also the first vertex drawn after the cover, and no
            // run straddles it.
            return Cover{at, color};
        }
    }
    return std::nullopt;
}

}  // namespace engine
