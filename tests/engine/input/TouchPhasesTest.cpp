/*
 * Checks what Input reports frame by frame for injected touches and pointer events. Injected
 * events take effect at the next frame, so each step injects first, runs a frame and then reads. A
 * table of cases covers the touch phases, and separate tests cover the primary button and the
 * counted switch for per-finger tracking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

using Phases = std::vector<TouchPhase>;

// Both lists need the same length, since the test reads one expected entry for each frame.
struct PhaseCase {
    const char* name;
    // One entry per frame: the events injected before it.
    std::vector<std::function<void(Input&)>> frames;
    // The first finger's phase after each frame; empty when the list is empty.
    std::vector<Phases> expected;
};

class TouchPhases : public EngineTestFixture, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TouchPhases, FollowTheFingerFrameByFrame) {
    Input& input = Input::Current();
    for (size_t frame = 0; frame < GetParam().frames.size(); ++frame) {
        GetParam().frames[frame](input);
        Frames(1);
        // Takes the phase of each listed touch in the order of Touches(), so a frame with two
        // fingers gives two entries.
        Phases phases;
        for (const Touch& touch : input.Touches()) phases.push_back(touch.phase);
        EXPECT_EQ(phases, GetParam().expected[frame]) << "frame " << frame;
    }
}

// A frame without new events, in which a resting finger turns Stationary and an ended one
// disappears.
const auto kNothing = [](Input&) {};
using enum TouchPhase;

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhases,
    ::testing::Values(PhaseCase{"DownHoldMoveLift",
                                {[](Input& in) {
                                     in.InjectTouchBegan(1, {5, 5});
                                 },
                                 kNothing,
                                 [](Input& in) {
                                     in.InjectTouchMoved(1, {6, 5});
                                 },
                                 [](Input& in) {
                                     in.InjectTouchEnded(1, {6, 5});
                                 },
                                 kNothing},
                                {{Began}, {Stationary}, {Moved}, {Ended}, {}}},
                      PhaseCase{"Cancelled",
                                {[](Input& in) {
                                     in.InjectTouchBegan(1, {5, 5});
                                 },
                                 [](Input& in) {
                                     in.InjectTouchCancelled(1, {5, 5});
                                 },
                                 kNothing},
                                {{Began}, {Cancelled}, {}}},
                      // A tap within one frame is still seen going down, then up.
                      PhaseCase{"TapBetweenTwoFrames",
                                {[](Input& in) {
                                     // Both events arrive before the same frame. The end is held
                                     // back until the next one, since a frame shows a single phase
                                     // per finger and the tap would otherwise lose its Began.
                                     in.InjectTouchBegan(1, {5, 5});
                                     in.InjectTouchEnded(1, {5, 5});
                                 },
                                 kNothing, kNothing},
                                {{Began}, {Ended}, {}}},
                      PhaseCase{"SecondFingerKeepsItsOwnPhase",
                                {[](Input& in) {
                                     in.InjectTouchBegan(1, {5, 5});
                                 },
                                 [](Input& in) {
                                     // The first finger gets no event here and becomes Stationary,
                                     // while the new one is Began.
                                     in.InjectTouchBegan(2, {9, 9});
                                 },
                                 [](Input& in) {
                                     // Only finger 1 ends. In the frame after, finger 2 is the
                                     // only entry left.
                                     in.InjectTouchEnded(1, {5, 5});
                                 },
                                 kNothing},
                                {{Began}, {Stationary, Began}, {Ended, Stationary}, {Stationary}}}),
    [](const auto& info) { return info.param.name; });

class PointerAndTracking : public EngineTestFixture {};

TEST_F(PointerAndTracking, PrimaryButtonEdgesLastOneFrame) {
    Input& input = Input::Current();
    input.InjectPointerDown({3, 4});
    Frames(1);
    EXPECT_TRUE(input.PrimaryButtonDown());
    EXPECT_EQ(input.PointerPosition(), (Vector2{3, 4}));
    // Nothing is injected: the down edge is over after one frame, while the held state lasts until
    // the button goes up.
    Frames(1);
    EXPECT_FALSE(input.PrimaryButtonDown());
    EXPECT_TRUE(input.PrimaryButtonHeld());
    input.InjectPointerUp({7, 8});
    Frames(1);
    EXPECT_TRUE(input.PrimaryButtonUp());
    EXPECT_FALSE(input.PrimaryButtonHeld());
}

TEST_F(PointerAndTracking, PerFingerTrackingIsCountedPerUser) {
    Input& input = Input::Current();
    input.InjectTouchBegan(1, {5, 5});
    Frames(1);
    // The touch is known to Input, as the count shows, but ActiveTouches() stays empty until
    // somebody turns tracking on.
    EXPECT_TRUE(input.ActiveTouches().empty());
    EXPECT_EQ(input.TouchCount(), 1);
    // Two users turn tracking on, so it takes two calls to turn it off. A touch that began earlier
    // is listed at once, without another frame.
    input.EnableTouchTracking();
    input.EnableTouchTracking();
    EXPECT_EQ(input.ActiveTouches().size(), 1u);
    input.DisableTouchTracking();
    EXPECT_EQ(input.ActiveTouches().size(), 1u);  // the other user still tracks
    input.DisableTouchTracking();
    input.DisableTouchTracking();  // one too many does not go below off
    EXPECT_TRUE(input.ActiveTouches().empty());
    // Shows that the surplus call left no debt: had the count dropped to -1, this call would only
    // bring it back to 0 and tracking would stay off.
    input.EnableTouchTracking();
    EXPECT_TRUE(input.TouchTrackingEnabled());
}

}  // namespace
}  // namespace engine::test
