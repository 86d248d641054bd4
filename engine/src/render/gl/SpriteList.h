#pragma once

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"
#include "render/gl/TextLayout.h"

namespace engine {

// Flat quads in drawing order: rounded rects, discs, ribbons and glyphs, in
// screen pixels (z 0) or in world space. Shapes, glyphs and plain rects have
// a fragment shader each (a software rasteriser pays for every branch of one
// shader), so the list keeps its runs of each; within a run the shader tells
// the kinds apart by `shape.x`.
struct SpriteVertex {
    Vector3 position;
    Vector2 local;  // offset from the quad's centre, or the atlas uv of a glyph
    Color color;
    float kind, radius, halfWidth, halfHeight;
};

class SpriteList {
public:
    // kPlainRect: square corners on whole pixels, so no edge needs smoothing.
    enum Kind { kRoundedRect = 0, kGlyph = 1, kSoftDisc = 2, kGlyphHalo = 3, kPlainRect = 4 };
    enum Shader { kShapes, kGlyphs, kPlain, kShaderCount };

    // Consecutive vertices that one shader draws.
    struct Run {
        size_t first, count;
        Shader shader;
    };

    // A plain rect over the whole screen: `end` is how many vertices were
    // drawn before it.
    struct Cover {
        size_t end;
        Color color;
    };

    void Clear() {
        vertices_.clear();
        runs_.clear();
    }
    const std::vector<SpriteVertex>& Vertices() const { return vertices_; }
    const std::vector<Run>& Runs() const { return runs_; }
    size_t Size() const { return vertices_.size(); }

    // A quad from its centre and half extents along two directions.
    void Quad(Vector3 centre, Vector3 halfRight, Vector3 halfUp, float halfWidth, float halfHeight,
              Color color, Kind kind, float radius = 0);
    // A screen rect in pixels with rounded corners (or plain ones). A large rounded one is
    // drawn as its corners and a thin rim by the shape shader around a plain middle, where the
    // shape shader's alpha would be 1 anyway: the same pixels for a fraction of the work.
    void ScreenRect(const Rect& rect, Color color, float radius = 0);
    void ScreenGlyph(const PlacedGlyph& glyph, Color color, Vector2 offset = {},
                     Kind kind = kGlyph);
    // Takes the first plain rect that covers all of `screen` out of the list.
    // Drawing what came before it tinted by its colour, mix(rgb, cover.rgb,
    // cover.a), gives the same picture under alpha blending (the tint is
    // linear and commutes with the blend) without blending every pixel again.
    std::optional<Cover> TakeCover(Vector2 screen);
    // Moves quads of one shader together so that fewer draws take the list
    // (each costs a software rasteriser as much as many pixels): a quad moves
    // ahead only past quads whose screen bounds it does not meet, so any two
    // that could share a pixel keep their order and the picture stays the
    // same. For screen quads, whose positions are pixels.
    void GroupByShader();
    // A glyph laid out in pixels, placed in world space by `toWorld`.
    template <class ToWorld>
    void WorldGlyph(const PlacedGlyph& glyph, ToWorld toWorld) {
        const Vector3 corners[4] = {
            toWorld(glyph.box.min), toWorld({glyph.box.max.x, glyph.box.min.y}),
            toWorld(glyph.box.max), toWorld({glyph.box.min.x, glyph.box.max.y})};
        Glyph(corners, glyph, glyph.color, kGlyph);
    }

private:
    // The part `part` of the rounded rect `whole`, shaded as that rect.
    void RoundedRectPart(const Rect& whole, const Rect& part, Color color, float radius);
    void Glyph(const Vector3 (&corners)[4], const PlacedGlyph& glyph, Color color, Kind kind);
    void Emit(const Vector3 (&corners)[4], const Vector2 (&locals)[4], Color color, Kind kind,
              float radius, float halfWidth, float halfHeight);

    struct BatchedQuad {
        size_t first;  // its first vertex
        Rect bounds;
    };
    struct Batch {
        Shader shader;
        Rect bounds;                     // of all its quads
        std::vector<BatchedQuad> quads;  // in drawing order
    };

    std::vector<SpriteVertex> vertices_;
    std::vector<Run> runs_;
    // GroupByShader's working storage, kept from frame to frame.
    std::vector<Batch> batches_;
    std::vector<SpriteVertex> grouped_;
};

}  // namespace engine
