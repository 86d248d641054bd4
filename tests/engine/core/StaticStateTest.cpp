/*
 * Moves several registered statics off their starting values, calls StaticState::ResetAll once and
 * checks that a counter, the screen size and an event's subscriber list are back as they began.
 */
#include "engine/core/StaticState.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/events/StaticEvent.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

struct Listener {
    void Heard() {}
};

int counter = 0;
// ResetAll reaches the counter only through this registration, which turns the 3 set below back
// into 0.
const StaticReset kCounterReset{[] { counter = 0; }};

TEST(StaticState, ResetAllTakesEveryRegisteredValueBackToAFreshProcesss) {
    counter = 3;
    Screen::SetSize(320, 480);
    StaticEvent<> event;
    Listener listener;
    event.Subscribe<&Listener::Heard>(&listener);
    // An event that goes before the reset takes its registration with it.
    auto gone = std::make_unique<StaticEvent<>>();
    gone->Subscribe<&Listener::Heard>(&listener);
    gone.reset();

    StaticState::ResetAll();
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
}  // namespace engine
