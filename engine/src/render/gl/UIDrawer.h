#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "render/gl/SpriteList.h"
#include "render/gl/TextLayout.h"

namespace engine {

class Canvas;
class Engine;
class SceneObject;
class TextLabel;
class UILayout;

// Turns the UI into sprites: every active canvas in sorting order, each
// element after its parent (so children draw on top). Buttons are rounded
// keys, dialogs (panels with their own rect) white cards over a dimmed
// screen, images flat rects, labels text. Labels outside any canvas are
// drawn in world space, in their object's x-y plane (0.01 units per
// reference pixel). Without glyphs, text is left out.
class UIDrawer {
public:
    explicit UIDrawer(const GlyphSource* glyphs)
        : glyphs_(glyphs), layout_(glyphs ? *glyphs : none_) {}

    void DrawScreen(const Engine& engine, const UILayout& layout, SpriteList& out);
    void DrawWorldLabels(const Engine& engine, SpriteList& out);

private:
    class NoGlyphs : public GlyphSource {
        const GlyphMetrics& Glyph(bool, char32_t) const override { return glyph_; }
        float Kerning(bool, char32_t, char32_t) const override { return 0; }
        LineMetrics Lines(bool) const override { return {}; }
        GlyphMetrics glyph_;
    };

    void DrawElement(const SceneObject& object, const Rect& rect, const Canvas& canvas,
                     const UILayout& layout, float scale, SpriteList& out);
    void DrawText(const TextLabel& label, const Rect& rect, float scale, SpriteList& out);
    const std::vector<TextRun>& RunsOf(const TextLabel& label);

    const GlyphSource* glyphs_;
    NoGlyphs none_;
    TextLayout layout_;
    std::vector<TextRun> plainRun_{1};
    std::vector<PlacedGlyph> placed_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
