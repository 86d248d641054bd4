/*
 * Gives the time in whole Unix seconds, from the system clock unless a fixed value has been set.
 */
#include "engine/platform/Clock.h"

#include <chrono>

#include "engine/core/StaticState.h"

namespace engine {
namespace {
std::optional<int64_t>& Fixed() {
    static std::optional<int64_t> fixed;
    return fixed;
}

const StaticReset kReset{[] { Fixed().reset(); }};
}  // namespace

int64_t Clock::UnixSeconds() {
    // Tests for presence, not value, so a fixed time of 0 still counts.
    if (Fixed()) return *Fixed();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

void Clock::SetFixed(std::optional<int64_t> unixSeconds) {
    Fixed() = unixSeconds;
}

}  // namespace engine
