/*
 * Checks the screen rectangle computed for a widget from its anchors, offset, size and pivot. Each
 * case builds a canvas, a panel and a widget, copies the case's values into the widget's
 * RectTransform and asks UILayout for the result at the case's screen size. Expected rectangles
 * are in screen pixels, with y growing downwards. A last test covers an object that has no canvas
 * above it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

struct LayoutValues {
    Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
    Vector2 pivot{0.5f, 0.5f};
};

// The layout is in reference units, while the expected rect is in pixels of the given screen.
struct Placement {
    const char* name;
    Vector2 screen;
    LayoutValues layout;
    Rect expected;
};

LayoutValues Layout(Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                    Vector2 pivot = {0.5f, 0.5f}) {
    return {anchorMin, anchorMax, position, size, pivot};
}

// The engine fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class UILayoutTest : public EngineTestFixture, public ::testing::WithParamInterface<Placement> {};

// Under a canvas with a 1080 x 1920 reference; the widget sits in a panel without a layout.
TEST_P(UILayoutTest, PlacesAWidgetOnTheScreen) {
    SceneObject* root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* panel = engine.CreateObject("Panel", root);
    SceneObject* widget = engine.CreateObject("Widget", panel);
    auto* layout = widget->AddComponent<RectTransform>();
    const LayoutValues& values = GetParam().layout;
    layout->anchorMin = values.anchorMin;
    layout->anchorMax = values.anchorMax;
    layout->anchoredPosition = values.anchoredPosition;
    layout->sizeDelta = values.sizeDelta;
    layout->pivot = values.pivot;

    const std::optional<Rect> rect = UILayout(GetParam().screen).ScreenRectOf(*widget);
    // Stops the test here when there is no rect, as the lines below dereference it.
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->min.x, GetParam().expected.min.x, 1e-3f);
    EXPECT_NEAR(rect->min.y, GetParam().expected.min.y, 1e-3f);
    EXPECT_NEAR(rect->max.x, GetParam().expected.max.x, 1e-3f);
    EXPECT_NEAR(rect->max.y, GetParam().expected.max.y, 1e-3f);
    // A panel without a RectTransform fills the whole screen, which is why the widget's anchors
    // resolve against the full canvas.
    EXPECT_EQ(UILayout(GetParam().screen).ScreenRectOf(*panel), (Rect{{0, 0}, GetParam().screen}));
}

// At the reference size the centre is (540, 960), and half of 200 x 100 on each side gives 440 to
// 640 and 910 to 1010. At half size all lengths halve: offset (20, 40) becomes (10, 20) and size
// 100 becomes 50. For the bottom strip, 0.9 of 1920 is 1728, and a sizeDelta of -40 takes 20 from
// each side, leaving 20 to 1060.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UILayoutTest,
    ::testing::Values(Placement{"CentredAtReference",
                                {1080, 1920},
                                Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}),
                                {{440, 910}, {640, 1010}}},
                      Placement{"CentredOnAHalfSizeScreen",
                                {540, 960},
                                Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}),
                                {{220, 455}, {320, 505}}},
                      Placement{"OffsetFromTheTopLeft",
                                {540, 960},
                                Layout({0, 0}, {0, 0}, {20, 40}, {100, 100}, {0, 0}),
                                {{10, 20}, {60, 70}}},
                      Placement{"StretchedAcrossTheBottom",
                                {1080, 1920},
                                Layout({0, 0.9f}, {1, 1}, {0, 0}, {-40, 0}),
                                {{20, 1728}, {1060, 1920}}}),
    [](const auto& info) { return std::string(info.param.name); });

using UILayoutOutsideCanvas = EngineTestFixture;

// The result is an empty optional, not an empty rect, so callers must check it first.
TEST_F(UILayoutOutsideCanvas, HasNoScreenRect) {
    SceneObject* loose = engine.CreateObject("Loose");
    EXPECT_FALSE(UILayout({1080, 1920}).ScreenRectOf(*loose));
}

}  // namespace
}  // namespace engine::test
