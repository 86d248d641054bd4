/*
 * Checks the arithmetic that turns anchors, offsets, pivot and safe area into a screen rect. Each
 * Placement is one case: the test copies its values onto a widget's RectTransform, builds a
 * UILayout for the case's screen and insets, and compares the rect it returns. The screen size is
 * handed to UILayout directly, so no frame runs and the process-wide screen size is left alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

// Plain values standing in for a RectTransform, since the cases are built before any engine or
// scene object exists. Layout fills the fields by position, so their order matters.
struct LayoutValues {
    Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
    Vector2 pivot{0.5f, 0.5f};
    bool inSafeArea = false;
};

struct Placement {
    const char* name;
    Vector2 screen;
    LayoutValues layout;
    Rect expected;
    // In the order top, right, bottom, left: {40, 0, 30, 20} on 540 x 960 leaves 520 x 890. Last
    // in the struct, so cases without insets can leave it out.
    SafeAreaInsets insets{};
};

LayoutValues Layout(Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                    Vector2 pivot = {0.5f, 0.5f}) {
    return {anchorMin, anchorMax, position, size, pivot};
}

// Works on its own copy, so it can wrap a Layout call inside the table.
LayoutValues InSafeArea(LayoutValues values) {
    values.inSafeArea = true;
    return values;
}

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
    layout->inSafeArea = values.inSafeArea;

    const UILayout onScreen(GetParam().screen, GetParam().insets);
    const std::optional<Rect> rect = onScreen.ScreenRectOf(*widget);
    // Fatal on failure, as the optional is dereferenced next. The tolerance below allows for
    // expected values rounded to four decimals.
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->min.x, GetParam().expected.min.x, 1e-3f);
    EXPECT_NEAR(rect->min.y, GetParam().expected.min.y, 1e-3f);
    EXPECT_NEAR(rect->max.x, GetParam().expected.max.x, 1e-3f);
    EXPECT_NEAR(rect->max.y, GetParam().expected.max.y, 1e-3f);
    // Only what asks for the safe area keeps out of the insets: the panel fills the screen.
    EXPECT_EQ(onScreen.ScreenRectOf(*panel), (Rect{{0, 0}, GetParam().screen}));
}

// The scale is the smaller of width / 1080 and height / 1920, taken from the safe area. For 520 x
// 890 that is 890 / 1920 = 0.46354, so an offset of 20 becomes 9.2708, plus the left inset of 20
// gives 29.2708; without inSafeArea the inset is not added but the scale stays. A negative
// sizeDelta shrinks the anchored span: -40 takes 20 from each side of 1080, giving 20 to 1060.
// Insets of 600 from top and bottom of 960 put the edges at 600 and 360, which meet at 480, hence
// 479.5 to 480.5.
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
                                {{20, 1728}, {1060, 1920}}},
                      // The safe area is 520 x 890: the scale is 890 / 1920 for everything.
                      Placement{"InTheSafeAreaFromItsTopLeft",
                                {540, 960},
                                InSafeArea(Layout({0, 0}, {0, 0}, {20, 40}, {100, 100}, {0, 0})),
                                {{29.2708f, 58.5417f}, {75.625f, 104.8958f}},
                                {40, 0, 30, 20}},
                      Placement{"OutsideTheSafeAreaUnlessAsked",
                                {540, 960},
                                Layout({0, 0}, {0, 0}, {20, 40}, {100, 100}, {0, 0}),
                                {{9.2708f, 18.5417f}, {55.625f, 64.8958f}},
                                {40, 0, 30, 20}},
                      Placement{"StretchedAcrossTheSafeBottom",
                                {1080, 1920},
                                InSafeArea(Layout({0, 0.9f}, {1, 1}, {0, 0}, {-40, 0})),
                                {{18.9583f, 1638}, {1061.0417f, 1820}},
                                {0, 0, 100, 0}},
                      // Insets that cross leave a pixel's line where they meet, never a
                      // rect turned inside out.
                      Placement{"BetweenInsetsThatCross",
                                {540, 960},
                                InSafeArea(Layout({0, 0}, {1, 1}, {0, 0}, {0, 0})),
                                {{0, 479.5f}, {540, 480.5f}},
                                {600, 0, 600, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using UILayoutOutsideCanvas = EngineTestFixture;

// With no canvas above it an object has no place on the screen, and the result is an empty
// optional, not a zero rect.
TEST_F(UILayoutOutsideCanvas, HasNoScreenRect) {
    SceneObject* loose = engine.CreateObject("Loose");
    EXPECT_FALSE(UILayout({1080, 1920}).ScreenRectOf(*loose));
}

}  // namespace
}  // namespace engine::test
