/*
 * Feeds hand-made SDL events to the engine's input and checks what a game would read from it. Each
 * test builds an event, passes it to FeedSdlEvent with a window of 1000 by 2000, runs a frame and
 * then looks at the touches, keys, primary button or focus flag. The frame between feeding and
 * reading is needed, and a second one shows what lasts for one frame only.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlInputFeed.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse, whose
// positions are in window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The field which names the mouse the event came from; SDL_TOUCH_MOUSEID there marks an event that
// SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class SdlInputFeedTest : public EngineTestFixture {
protected:
    void Feed(const SDL_Event& event, bool mouseAsTouch = true) {
        FeedSdlEvent(Input::Current(), event, 1000, 2000, mouseAsTouch);
    }
    std::vector<Touch> Touches() const { return Input::Current().Touches(); }
};

TEST_F(SdlInputFeedTest, FingersArriveInPixels) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    Frames(1);
    ASSERT_EQ(Touches().size(), 1u);
    EXPECT_EQ(Touches()[0].fingerId, 7);
    // 0.25 of the width 1000 is 250, and 0.5 of the height 2000 is 1000.
    EXPECT_EQ(Touches()[0].position, (Vector2{250, 1000}));
    Feed(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    Frames(1);
    // A lifted finger is still listed in the frame that reports its end.
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
}

TEST_F(SdlInputFeedTest, MouseStandsInForAFingerUnlessTold) {
    for (bool mouseAsTouch : {true, false}) {
        Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 30, 40), mouseAsTouch);
        Frames(1);
        EXPECT_TRUE(Input::Current().PrimaryButtonDown());
        EXPECT_EQ(Touches().size(), mouseAsTouch ? 1u : 0u);
        Feed(MouseButton(SDL_MOUSEBUTTONUP, 0, 30, 40), mouseAsTouch);
        // Two frames, because a touch that has ended is still listed in the first of them.
        Frames(2);
        EXPECT_TRUE(Touches().empty());
    }
}

TEST_F(SdlInputFeedTest, MouseEventsMadeUpForTouchesAreDropped) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 30, 40));
    Frames(1);
    EXPECT_FALSE(Input::Current().PrimaryButtonDown());
    EXPECT_TRUE(Touches().empty());
}

TEST_F(SdlInputFeedTest, KeysGoDownForOneFrameAndRepeatsAreNotPresses) {
    const auto key = [](SDL_Keycode sym, Uint8 repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.repeat = repeat;
        return event;
    };
    Feed(key(SDLK_ESCAPE, 0));
    Feed(key(SDLK_KP_ENTER, 0));
    // The result tells whether the event was of use: the A key is not, and gives false.
    EXPECT_FALSE(FeedSdlEvent(Input::Current(), key(SDLK_a, 0), 1000, 2000, true));
    Frames(1);
    EXPECT_TRUE(Input::Current().KeyDown(Key::Escape));
    // Enter on the number pad was sent, and it counts as Return.
    EXPECT_TRUE(Input::Current().KeyDown(Key::Return));
    EXPECT_FALSE(Input::Current().KeyDown(Key::Space));
    Feed(key(SDLK_ESCAPE, 1));  // held down: the platform repeats it
    Frames(1);
    EXPECT_FALSE(Input::Current().KeyDown(Key::Escape));
}

// Only an engine made for a person's run hears of a focus loss.
TEST_F(SdlInputFeedTest, AWindowLosingFocusOrHiddenIsAFocusLossInAPlayedRun) {
    // The third option is what sets this engine apart from the one in the test below. It is the
    // engine whose frames are run here, so the fixture's Frames is not used.
    Engine played{EngineOptions{PD_FIXTURES_DIR "/content", true, true}};
    const struct {
        Uint8 window;
        bool lost;
    } events[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
                  {SDL_WINDOWEVENT_HIDDEN, true},
                  {SDL_WINDOWEVENT_MINIMIZED, true},
                  {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                  {SDL_WINDOWEVENT_SHOWN, false}};
    for (const auto& sent : events) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = sent.window;
        FeedSdlEvent(Input::Current(), event, 1000, 2000);
        played.Frame(kFrameTime);
        EXPECT_EQ(Input::Current().FocusLost(), sent.lost) << int(sent.window);
        played.Frame(kFrameTime);
        EXPECT_FALSE(Input::Current().FocusLost()) << "one frame only";
    }
}

TEST_F(SdlInputFeedTest, AScriptedOrScreenshotRunNeverHearsOfAFocusLoss) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The same event that counts as a loss above, now with the fixture's own engine running the
    // frame.
    Feed(event);
    Frames(1);
    EXPECT_FALSE(Input::Current().FocusLost());
}

}  // namespace
}  // namespace engine::test
