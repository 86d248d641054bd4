#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "render/gl/SpriteList.h"

namespace engine::test {
namespace {

// Shapes, glyphs and plain rects go to different shaders: the list must hand
// them over in runs that keep the drawing order (text over its button, the
// next button over both).
TEST(SpriteList, KeepsRunsOfEachShaderInDrawingOrder) {
    SpriteList list;
    const PlacedGlyph glyph{{{0, 0}, {8, 8}}, 0, 0, 1, 1, {1, 1, 1, 1}};
    // Radius 2 sends this rect to the shapes shader, and the soft disc after it uses the same one,
    // so the two quads share the first run of 12 vertices.
    list.ScreenRect({{0, 0}, {10, 10}}, {1, 0, 0, 1}, 2);
    list.Quad({}, {1, 0, 0}, {0, 1, 0}, 1, 1, {0, 0, 0, 1}, SpriteList::kSoftDisc);
    list.ScreenGlyph(glyph, {0, 0, 0, 0.5f}, {0, 3}, SpriteList::kGlyphHalo);
    list.ScreenGlyph(glyph, glyph.color);
    list.ScreenRect({{20, 0}, {30, 10}}, {0, 1, 0, 1});        // square corners on whole pixels
    list.ScreenRect({{0, 0}, {1080, 1920}}, {0, 0, 0, 0.5f});  // a full-screen dim
    // The half-pixel edge at 20.5 takes this rect out of the plain shader although its corners are
    // square. It opens a new shapes run at 36; joining the first one would put it under the glyphs
    // and rects drawn since.
    list.ScreenRect({{20.5f, 0}, {30, 10}}, {0, 1, 0, 1});     // an edge between pixels
    list.WorldGlyph(glyph, [](Vector2 p) { return Vector3{p.x, p.y, 1}; });

    struct Want {
        size_t first, count;
        SpriteList::Shader shader;
    };
    const Want want[] = {{0, 12, SpriteList::kShapes},
                         {12, 12, SpriteList::kGlyphs},
                         {24, 12, SpriteList::kPlain},
                         {36, 6, SpriteList::kShapes},
                         {42, 6, SpriteList::kGlyphs}};
    ASSERT_EQ(list.Runs().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(list.Runs()[i].first, want[i].first) << "run " << i;
        EXPECT_EQ(list.Runs()[i].count, want[i].count) << "run " << i;
        EXPECT_EQ(list.Runs()[i].shader, want[i].shader) << "run " << i;
    }
    EXPECT_EQ(list.Size(), 48u);

    list.Clear();
    EXPECT_TRUE(list.Runs().empty());
    // A run that starts at 0 again shows that Clear drops the vertices as well as the runs;
    // otherwise this glyph would start at 48.
    list.ScreenGlyph(glyph, glyph.color);
    ASSERT_EQ(list.Runs().size(), 1u);
    EXPECT_EQ(list.Runs()[0].first, 0u);
}

// A full-screen plain rect is folded into what was drawn before it: only
// such a rect is taken, only the first, and the runs are cut where it was so
// the tint can stop there.
TEST(SpriteList, TakesTheFirstFullScreenPlainRectAsACover) {
    const Vector2 screen{540, 960};
    const Color dim{0.04f, 0.09f, 0.19f, 0.69f};
    const PlacedGlyph glyph{{{0, 0}, {8, 8}}, 0, 0, 1, 1, {1, 1, 1, 1}};
    const auto rect = [](SpriteList& list) { list.ScreenRect({{20, 0}, {30, 10}}, {0, 1, 0, 1}); };
    const auto text = [&glyph](SpriteList& list) { list.ScreenGlyph(glyph, glyph.color); };
    const auto cover = [&](SpriteList& list) { list.ScreenRect({{0, 0}, screen}, dim); };
    using Step = std::function<void(SpriteList&)>;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<size_t> end;                    // vertices before the cover
        std::vector<std::pair<size_t, size_t>> runs;  // first, count left
    };
    const Case cases[] = {
        {"first", {cover, text}, 0, {{0, 6}}},
        {"after text, inside a run of plain rects",
         {text, rect, cover, rect},
         12,
         {{0, 6}, {6, 6}, {12, 6}}},
        {"only the first of two", {rect, cover, cover}, 6, {{0, 6}, {6, 6}}},
        {"smaller than the screen",
         {[&](SpriteList& list) {
             list.ScreenRect({{0, 0}, {540, 959}}, dim);
         }},
         std::nullopt,
         {{0, 6}}},
        {"rounded corners",
         {[&](SpriteList& list) {
             list.ScreenRect({{0, 0}, screen}, dim, 4);
         }},
         std::nullopt,
         {{0, 48}, {48, 18}}},  // its corners and rim, then its plain middle
        {"edges between pixels",
         {[&](SpriteList& list) {
             list.ScreenRect({{-0.5f, 0}, screen}, dim);
         }},
         std::nullopt,
         {{0, 6}}},
    };
    for (const Case& c : cases) {
        SpriteList list;
        for (const Step& step : c.steps) step(list);
        const std::optional<SpriteList::Cover> taken = list.TakeCover(screen);
        ASSERT_EQ(taken.has_value(), c.end.has_value()) << c.name;
        if (taken) {
            EXPECT_EQ(taken->end, *c.end) << c.name;
            EXPECT_EQ(taken->color.a, dim.a) << c.name;
        }
        ASSERT_EQ(list.Runs().size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(list.Runs()[i].first, c.runs[i].first) << c.name << ", run " << i;
            EXPECT_EQ(list.Runs()[i].count, c.runs[i].second) << c.name << ", run " << i;
        }
    }
}

// A large rounded rect is cut into its corners and rim, shaded as the whole rect, and a plain
// middle: the parts tile the rect without a gap or an overlap. Small ones stay one quad.
TEST(SpriteList, CutsALargeRoundedRectIntoRimAndPlainMiddle) {
    struct Case {
        const char* name;
        Rect rect;
        float radius;
        size_t quads;
    };
    const Case cases[] = {
        {"a button", {{240.25f, 1264}, {840.25f, 1424.5f}}, 48, 11},
        {"too small a middle", {{0, 0}, {36, 40}}, 12, 1},
        {"corners under two pixels", {{0, 0}, {400, 400}}, 1.5f, 1},
    };
    for (const Case& c : cases) {
        SpriteList list;
        list.ScreenRect(c.rect, {1, 1, 1, 1}, c.radius);
        ASSERT_EQ(list.Size(), c.quads * 6) << c.name;
        const Vector2 centre = c.rect.min + c.rect.Size() * 0.5f;
        double area = 0;
        for (size_t at = 0; at < list.Size(); at += 6) {
            const SpriteVertex* v = &list.Vertices()[at];
            area += double(v[2].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y);
            if (v->kind != float(SpriteList::kRoundedRect)) continue;
            EXPECT_EQ(v->halfWidth, c.rect.Size().x * 0.5f) << c.name;
            EXPECT_EQ(v->radius, c.radius) << c.name;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(v[i].local.x, v[i].position.x - centre.x) << c.name;
        }
        EXPECT_NEAR(area, double(c.rect.Size().x) * c.rect.Size().y, 1e-2) << c.name;
    }
}

// Quads of one shader are drawn together where that changes no pixel: a
// quad moves ahead of another only when their bounds do not meet.
TEST(SpriteList, GroupsQuadsOfAShaderWithoutReorderingOverlaps) {
    enum Kind { kShape, kText, kPlain };
    struct Quad {
        Rect rect;
        Kind kind;
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        std::vector<int> order;  // the quads' places in the given list, as drawn
        size_t runs;
    };
    const Rect a{{0, 0}, {10, 10}}, b{{20, 0}, {30, 10}}, c{{40, 0}, {50, 10}};
    // Shares only the edge x = 10 with a, which counts as meeting.
    const Rect touchingA{{10, 0}, {15, 10}};
    // In the first case shape 2 at b does not meet label 1 at a, so it joins shape 0, and label 3
    // joins label 1: two runs. In the fourth, label 3 at b may pass shape 2 at a, but shape 2
    // overlaps label 1 and has to stay behind it, so three runs remain.
    const Case cases[] = {
        {"a button after another's label goes before the label",
         {{a, kShape}, {a, kText}, {b, kShape}, {b, kText}},
         {0, 2, 1, 3},
         2},
        {"a shape over an earlier label stays over it",
         {{a, kShape}, {a, kText}, {a, kShape}},
         {0, 1, 2},
         3},
        {"edges that only touch keep their order",
         {{a, kShape}, {a, kText}, {touchingA, kShape}},
         {0, 1, 2},
         3},
        {"a label joins the first run of text it may",
         {{a, kShape}, {a, kText}, {a, kShape}, {b, kText}},
         {0, 1, 3, 2},
         3},
        {"a plain rect joins plain rects past a label it misses",
         {{a, kPlain}, {b, kText}, {c, kPlain}, {c, kText}},
         {0, 2, 1, 3},
         2},
        {"halos before their glyphs, both after the key below",
         {{a, kShape}, {b, kShape}, {a, kText}, {a, kText}, {c, kShape}},
         {0, 1, 4, 2, 3},
         2},
    };
    for (const Case& test : cases) {
        SpriteList list;
        for (size_t i = 0; i < test.quads.size(); ++i) {
            const Quad& quad = test.quads[i];
            // The quad's index travels in the red channel, so that the vertices tell after
            // grouping which quad they came from; such small integers are exact in a float.
            const Color tag{float(i), 0, 0, 1};
            if (quad.kind == kText)
                list.ScreenGlyph({quad.rect, 0, 0, 1, 1, tag}, tag);
            else
                list.ScreenRect(quad.rect, tag, quad.kind == kShape ? 2.0f : 0.0f);
        }
        list.GroupByShader();
        std::vector<int> order;
        for (size_t at = 0; at < list.Size(); at += 6)
            order.push_back(int(list.Vertices()[at].color.r));
        EXPECT_EQ(order, test.order) << test.name;
        EXPECT_EQ(list.Runs().size(), test.runs) << test.name;
        // The runs must cover the vertices without gap or overlap: each starts where the last one
        // ended, and the final end equals Size().
        size_t next = 0;
        for (const SpriteList::Run& run : list.Runs()) {
            EXPECT_EQ(run.first, next) << test.name;
            next += run.count;
            // Looks up each quad's kind by its tag, so a quad put into a run of the wrong shader
            // is caught even when order and run count fit.
            for (size_t at = run.first; at < run.first + run.count; at += 6)
                EXPECT_EQ(test.quads[size_t(list.Vertices()[at].color.r)].kind,
                          run.shader == SpriteList::kShapes   ? kShape
                          : run.shader == SpriteList::kGlyphs ? kText
                                                              : kPlain)
                    << test.name;
        }
        EXPECT_EQ(next, list.Size()) << test.name;
    }
}

}  // namespace
}  // namespace engine::test
