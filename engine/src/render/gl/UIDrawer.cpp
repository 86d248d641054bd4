/*
 * Walks the canvases and their object trees and appends rects and glyphs to a SpriteList, back to
 * front. DrawScreen orders the canvases and starts DrawElement at each one's owner; that draws the
 * object's components, then recurses into its children. Both screen and world labels pass through
 * RunsOf and the text layout into placed_. The member vectors are scratch storage that later
 * labels or frames overwrite.
 */
#include "render/gl/UIDrawer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPanel.h"

namespace engine {
namespace {

constexpr Color kButton{1.0f, 0.58f, 0.16f, 1};
constexpr Color kButtonLip{0.82f, 0.36f, 0.08f, 1};
constexpr Color kButtonDisabled{0.62f, 0.62f, 0.66f, 1};
constexpr Color kDialog{1, 1, 1, 1};
constexpr Color kDim{0.05f, 0.07f, 0.12f, 0.45f};
constexpr Color kTextShadow{0.08f, 0.1f, 0.2f, 0.5f};
constexpr float kWorldUnitsPerPixel = 0.01f;
constexpr float kWorldLabelWidth = 2000.0f;  // reference pixels: one line for any slot text

bool IsLight(Color color) {
    // Weighs the channels by how bright they look and ignores alpha: yellow scores 0.89 and counts
    // as light, pure red 0.3 and does not.
    return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.6f;
}

}  // namespace

// For a plain label the result refers to plainRun_, so it must be used before the next call
// overwrites it.
const std::vector<TextRun>& UIDrawer::RunsOf(const TextLabel& label) {
    if (const auto* rich = dynamic_cast<const RichTextLabel*>(&label)) return rich->Runs();
    TextRun& run = plainRun_.front();
    run.text.assign(label.text);  // keeps its storage from frame to frame
    run.bold = false;
    run.color = label.color;
    run.size = label.fontSize;
    return plainRun_;
}

void UIDrawer::DrawText(const TextLabel& label, const Rect& rect, float scale, SpriteList& out) {
    if (!glyphs_ || label.text.empty()) return;
    const std::vector<TextRun>& runs = RunsOf(label);
    layout_.Layout(runs, scale, rect, label.alignment, placed_);
    // A dark halo, dropped a little, keeps light text readable over the bright scene.
    for (const PlacedGlyph& glyph : placed_)
        if (IsLight(glyph.color))
            out.ScreenGlyph(
                glyph, {kTextShadow.r, kTextShadow.g, kTextShadow.b, kTextShadow.a * glyph.color.a},
                {0, 3 * scale}, SpriteList::kGlyphHalo);
    // A separate pass after all halos, so that no glyph's halo darkens its neighbour.
    for (const PlacedGlyph& glyph : placed_) out.ScreenGlyph(glyph, glyph.color);
}

void UIDrawer::DrawElement(const SceneObject& object, const Rect& rect, const Canvas& canvas,
                           const UILayout& layout, float scale, SpriteList& out) {
    const float shortSide = std::min(rect.Size().x, rect.Size().y);
    // Components are drawn in the order the object holds them, so a later one covers an earlier
    // one.
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled() || component->IsDestroyed()) continue;
        const Component* c = component.get();
        if (const auto* image = dynamic_cast<const UIImage*>(c)) {
            // The radius is capped at half the shorter side: a 200 by 60 rect asking for 50 gets
            // 30.
            out.ScreenRect(rect, image->color,
                           std::min(image->cornerRadius * scale, shortSide * 0.5f));
        } else if (dynamic_cast<const UIPanel*>(c) && object.GetComponent<RectTransform>()) {
            // The dim covers the whole canvas area, so whatever was added before, lower canvases
            // included, lies darkened behind the card.
            out.ScreenRect(layout.CanvasRect(), kDim);
            out.ScreenRect(rect, kDialog, 40 * scale);
        } else if (const auto* button = dynamic_cast<const Button*>(c)) {
            const float radius = shortSide * 0.3f;
            // The same rect moved down by 8 reference pixels. Drawn first, it shows only as a
            // strip below the key.
            const Rect lip{{rect.min.x, rect.min.y + 8 * scale},
                           {rect.max.x, rect.max.y + 8 * scale}};
            const bool lit = button->interactable && !button->dimmed;
            if (lit) out.ScreenRect(lip, kButtonLip, radius);
            out.ScreenRect(rect, lit ? kButton : kButtonDisabled, radius);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(c)) {
            DrawText(*label, rect, scale, out);
        }
    }
    for (const SceneObject* child : object.Children()) {
        // A child with its own Canvas is left to DrawScreen, which starts from it separately;
        // going on here would draw it twice.
        if (!child->ActiveSelf() || child->GetComponent<Canvas>()) continue;
        DrawElement(*child, layout.ChildRect(*child, rect, canvas), canvas, layout, scale, out);
    }
}

void UIDrawer::DrawScreen(const Engine& engine, const UILayout& layout, SpriteList& out) {
    canvases_.clear();
    engine.ForEachObjectOfType<Canvas>([this](Canvas* canvas) { canvases_.push_back(canvas); });
    // A stable sort keeps canvases of equal order in the sequence the engine lists them, so they
    // do not swap places between frames.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // The owner of a canvas gets the full canvas rect; child rects are derived from it on the way
    // down.
    for (const Canvas* canvas : canvases_)
        DrawElement(*canvas->Owner(), layout.CanvasRect(), *canvas, layout, layout.ScaleOf(*canvas),
                    out);
}

void UIDrawer::DrawWorldLabels(const Engine& engine, SpriteList& out) {
    if (!glyphs_) return;
    engine.ForEachObjectOfType<TextLabel>([&](const TextLabel* label) {
        const SceneObject& owner = *label->Owner();
        // Labels under a canvas are DrawElement's work, so they are skipped here.
        if (label->text.empty() || owner.GetComponentInParent<Canvas>()) return;
        // Laid out in reference pixels around the object's origin, then placed in its plane.
        const float half = kWorldLabelWidth * 0.5f;
        layout_.Layout(RunsOf(*label), 1.0f, Rect{{-half, -half}, {half, half}}, label->alignment,
                       placed_);
        for (const PlacedGlyph& glyph : placed_)
            out.WorldGlyph(glyph, [&owner](Vector2 p) {
                // Layout has y pointing down, the object's plane has it up, hence the minus: the
                // point (100, 50) becomes (1, -0.5, 0) in the object's space.
                return owner.TransformPoint(
                    {p.x * kWorldUnitsPerPixel, -p.y * kWorldUnitsPerPixel, 0});
            });
    });
}

}  // namespace engine
