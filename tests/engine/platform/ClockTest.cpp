#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlatformClock, FixedTimeUntilReleased) {
    Clock::SetFixed(1700000000);
    EXPECT_EQ(Clock::UnixSeconds(), 1700000000);
    Clock::SetFixed(std::nullopt);
    EXPECT_GT(Clock::UnixSeconds(), 1700000000);  // the real clock is past November 2023
}

}  // namespace
}  // namespace engine
