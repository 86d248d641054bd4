#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The wall clock in whole seconds. Tests and headless runs fix it so that saves, analytics and
// traces come out the same on every run.
class Clock {
public:
    static int64_t UnixSeconds();
    // nullopt returns to the real clock.
    static void SetFixed(std::optional<int64_t> unixSeconds);
};

}  // namespace engine
