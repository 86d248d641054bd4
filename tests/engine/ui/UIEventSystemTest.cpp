/*
 * Feeds presses, releases and touches into the current Input and checks which buttons the UI lets
 * them reach. Click tests inject events, run frames so that the event system handles them, and
 * read the names the listeners put in clicks. Hit tests ask ButtonAt directly and need no frame,
 * as it answers from the objects as they stand. Coordinates are screen pixels from the top left,
 * equal to layout units while the screen has the reference size.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

// One canvas at the reference size with two overlapping buttons: "Low", then
// "High" over its right half. Later siblings draw above earlier ones.
class UIEventSystemTest : public EngineTestFixture {
protected:
    // Both span y 100 to 300; Low covers x 100 to 500 and High 300 to 700. So x = 150 is on Low
    // alone, 400 on both and 650 on High alone.
    UIEventSystemTest() {
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        low = AddButton("Low", canvas, {100, 100}, {500, 300});
        high = AddButton("High", canvas, {300, 100}, {700, 300});
    }

    // With anchors and pivot at zero, the position is the top left corner and sizeDelta the plain
    // size: Low gets {100, 100} and {400, 200}.
    Button* AddButton(const char* name, SceneObject* parent, Vector2 min, Vector2 max) {
        SceneObject* object = engine.CreateObject(name, parent);
        auto* layout = object->AddComponent<RectTransform>();
        layout->anchorMin = layout->anchorMax = layout->pivot = {0, 0};
        layout->anchoredPosition = min;
        layout->sizeDelta = max - min;
        auto* button = object->AddComponent<Button>();
        // The listener keeps the pointer, not a copy of the text, so name must outlive the button;
        // the string literals passed here do.
        button->AddClickListener([this, name] { clicks.push_back(name); });
        return button;
    }
    Input& input() { return Input::Current(); }

    SceneObject* canvas;
    Button* low;
    Button* high;
    std::vector<std::string> clicks;
};

TEST_F(UIEventSystemTest, APressAndItsReleaseOnAButtonClickIt) {
    // In the sliding case the release lands on High, yet neither button is clicked: press and
    // release must meet on the same one.
    const struct {
        const char* name;
        Vector2 down, up;
        std::vector<std::string> clicks;
    } taps[] = {
        {"on Low alone", {150, 200}, {150, 200}, {"Low"}},
        {"where both are, the upper one", {400, 200}, {400, 200}, {"High"}},
        {"release slides off", {150, 200}, {650, 200}, {}},
        {"on nothing", {900, 900}, {900, 900}, {}},
    };
    for (const auto& tap : taps) {
        clicks.clear();
        input().InjectPointerDown(tap.down);
        // Press and release both arrive before a frame runs, so a tap shorter than a frame must
        // still count.
        input().InjectPointerUp(tap.up);
        Frames(2);
        EXPECT_EQ(clicks, tap.clicks) << tap.name;
    }
}

TEST_F(UIEventSystemTest, ATouchClicksLikeThePointer) {
    input().InjectTouchBegan(3, {150, 200});
    input().InjectTouchEnded(3, {150, 200});
    Frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"Low"});
}

// The two reports interleave as one tap; counted separately they would leave "Low" in clicks
// twice.
TEST_F(UIEventSystemTest, OneTapReportedAsTouchAndPointerClicksOnce) {
    input().InjectTouchBegan(0, {150, 200});
    input().InjectPointerDown({150, 200});
    input().InjectTouchEnded(0, {150, 200});
    input().InjectPointerUp({150, 200});
    Frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"Low"});
}

TEST_F(UIEventSystemTest, HiddenOrDisabledButtonsAreNotClicked) {
    high->Owner()->SetActive(false);
    // The point lies where both buttons are, so hiding High uncovers Low at once, without a frame
    // in between.
    EXPECT_EQ(UIEventSystem::Current().ButtonAt({400, 200}), low);
    low->interactable = false;
    input().InjectPointerDown({400, 200});
    input().InjectPointerUp({400, 200});
    Frames(2);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIEventSystemTest, APanelAboveCatchesThePressesForTheButtonsBelow) {
    SceneObject* dialog = engine.CreateObject("Dialog", canvas);
    // The dialog has no RectTransform and so fills the screen. It covers Low, while its own child
    // Ok still lies above it.
    dialog->AddComponent<UIPanel>();
    Button* ok = AddButton("Ok", dialog, {0, 1000}, {200, 1100});
    EXPECT_EQ(UIEventSystem::Current().ButtonAt({150, 200}), nullptr);
    EXPECT_EQ(UIEventSystem::Current().ButtonAt({100, 1050}), ok);
}

TEST_F(UIEventSystemTest, AHigherSortingOrderDrawsAndHitsAbove) {
    SceneObject* overlay = engine.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    Button* top = AddButton("Top", overlay, {100, 100}, {200, 300});
    // The point is on both Low and Top; 2 against the overlay's 1 puts Low above, and 0 below puts
    // Top there.
    canvas->GetComponent<Canvas>()->sortingOrder = 2;
    EXPECT_EQ(UIEventSystem::Current().ButtonAt({150, 200}), low);
    canvas->GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(UIEventSystem::Current().ButtonAt({150, 200}), top);
}

TEST_F(UIEventSystemTest, TheScreenSizeScalesTheLayout) {
    // At half size the scale is 0.5: Low spans x 50 to 250 and High 150 to 350, so 340 still hits
    // High and 400 misses both.
    Screen::SetSize(540, 960);
    EXPECT_EQ(UIEventSystem::Current().ButtonAt({75, 100}), low);
    EXPECT_EQ(UIEventSystem::Current().ButtonAt({340, 100}), high);
    EXPECT_EQ(UIEventSystem::Current().ButtonAt({400, 100}), nullptr);
    // The size is set for the whole process, so it is put back; the EXPECTs above do not return
    // early and cannot skip this.
    Screen::SetSize(1080, 1920);
}

// A press that lands on a button or on a catching panel belongs to the UI for
// as long as it is held, by pointer and finger alike; a panel that lets
// presses through (the in-game screen) leaves them to the game.
TEST_F(UIEventSystemTest, APressOnTheUIIsClaimedUntilItsRelease) {
    // Created after the buttons and so above them, yet the press on Low must pass through it and
    // be claimed by the button.
    SceneObject* game = engine.CreateObject("Game", canvas);
    game->AddComponent<UIPanel>()->letsPressesThrough = true;
    const struct {
        const char* name;
        Vector2 at;
        bool claimed;
    } presses[] = {
        {"on a button", {150, 200}, true},
        {"on a panel that lets it through", {900, 900}, false},
    };
    for (const auto& press : presses) {
        input().InjectPointerDown(press.at);
        input().InjectTouchBegan(4, press.at);
        Frames(2);
        EXPECT_EQ(input().PointerOverUI(), press.claimed) << press.name << ", held";
        // Fatal on failure, because GetTouch(0) below needs a touch to exist. It takes an index,
        // not the finger's id 4.
        ASSERT_EQ(input().TouchCount(), 1);
        EXPECT_EQ(input().GetTouch(0).overUI, press.claimed) << press.name << ", held";
        input().InjectPointerUp(press.at);
        input().InjectTouchEnded(4, press.at);
        // The claim must still show in the frame of the release, so that game code reading the
        // release knows whose it was; one frame later it is gone.
        Frames(1);
        EXPECT_EQ(input().PointerOverUI(), press.claimed) << press.name << ", released";
        EXPECT_EQ(input().GetTouch(0).overUI, press.claimed) << press.name << ", released";
        Frames(1);
        EXPECT_FALSE(input().PointerOverUI()) << press.name << ", over";
    }
    game->SetActive(false);
    input().InjectPointerDown({900, 900});
    Frames(1);
    EXPECT_FALSE(input().PointerOverUI()) << "on nothing";
    game->SetActive(true);
    game->GetComponent<UIPanel>()->letsPressesThrough = false;
    // The pointer is still down from the press on nothing, so it is lifted first: the panel has to
    // catch a press that begins on it.
    input().InjectPointerUp({900, 900});
    input().InjectPointerDown({900, 900});
    Frames(2);
    EXPECT_TRUE(input().PointerOverUI()) << "on a catching panel";
}

}  // namespace
}  // namespace engine::test
