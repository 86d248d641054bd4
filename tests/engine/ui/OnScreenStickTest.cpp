#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

MATCHER_P(Near, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-4f && std::abs(arg.y - expected.y) < 1e-4f;
}

// A stick of 400 x 400 reference pixels at the centre of a phone screen
// (1080 x 1920, one screen pixel per reference pixel), its range 180.
class OnScreenStickTest : public EngineTestFixture {
protected:
    OnScreenStickTest() {
        SceneObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* object = engine.CreateObject("Stick", canvas);
        object->SetActive(false);
        auto* layout = object->AddComponent<RectTransform>();
        layout->anchorMin = layout->anchorMax = {0.5f, 0.5f};
        layout->sizeDelta = {400, 400};
        SceneObject* knobObject = engine.CreateObject("Knob", object);
        knob = knobObject->AddComponent<RectTransform>();
        knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
        stick = object->AddComponent<OnScreenStick>();
        stick->knob = Handle<SceneObject>(knobObject);
        object->SetActive(true);
        Frames(1);
    }

    Input& input = Input::Current();
    Vector2 LeftStick() const { return Gamepads::Current().LeftStick(); }

    static constexpr Vector2 kCentre{540, 960};
    OnScreenStick* stick = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(OnScreenStickTest, AFingerThatBeginsOnItDeflectsTheLeftStickUntilItLifts) {
    input.InjectTouchBegan(3, kCentre + Vector2{90, 0});
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{0.5f, 0}));
    EXPECT_THAT(knob->anchoredPosition, Near(Vector2{90, 0}));
    // Dragged far beyond its rect and upwards: full deflection, up is positive.
    input.InjectTouchMoved(3, kCentre + Vector2{0, -700});
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{0, 1}));
    EXPECT_THAT(knob->anchoredPosition, Near(Vector2{0, -180}));
    input.InjectTouchEnded(3, kCentre + Vector2{0, -700});
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{0, 0}));
    EXPECT_THAT(knob->anchoredPosition, Near(Vector2{0, 0}));
}

TEST_F(OnScreenStickTest, APressThatBeginsElsewherePassesItBy) {
    input.InjectTouchBegan(0, {100, 100});
    Frames(1);
    input.InjectTouchMoved(0, kCentre + Vector2{90, 0});
    Frames(1);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_THAT(LeftStick(), Near(Vector2{0, 0}));
    // A second finger that lands on it takes it, the first one moving on does not matter.
    input.InjectTouchBegan(1, kCentre + Vector2{-90, 0});
    input.InjectTouchMoved(0, kCentre + Vector2{0, 90});
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{-0.5f, 0}));
}

TEST_F(OnScreenStickTest, TheMouseHoldsItToo) {
    input.InjectPointerMove(kCentre);
    input.InjectPointerDown(kCentre);
    Frames(1);
    input.InjectPointerMove(kCentre + Vector2{0, 90});
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{0, -0.5f}));
    input.InjectPointerUp(kCentre + Vector2{0, 90});
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{0, 0}));
}

TEST_F(OnScreenStickTest, AGamepadAndTheStickDoNotMaskEachOther) {
    VirtualGamepad pad;  // connected after the stick's own pad
    pad.SetLeftStick({0.25f, 0});
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{0.25f, 0}));  // the idle stick leaves the pad's value
    input.InjectTouchBegan(0, kCentre + Vector2{-180, 0});
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{-1, 0}));  // the stick pushed further wins
    stick->Owner()->SetActive(false);                // hidden: its pad goes
    Frames(1);
    EXPECT_THAT(LeftStick(), Near(Vector2{0.25f, 0}));
    EXPECT_EQ(Gamepads::Current().Count(), 1u);
}

}  // namespace
}  // namespace engine::test
