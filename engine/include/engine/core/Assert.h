#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Programmer errors the code after them cannot survive. The handler is told first (tests swap it
// to throw and so observe the failure); if it returns, the process aborts: a failed PD_ASSERT
// never runs on into the code it guards. Where the game can carry on, use the fail-and-return
// macros of engine/core/Fail.h instead.
using AssertHandler =
    std::function<void(std::string_view expression, std::string_view file, int line)>;

void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(std::string_view expression, std::string_view file, int line);

}  // namespace engine

#define PD_ASSERT(condition)                                                      \
    do {                                                                          \
        if (!(condition)) ::engine::AssertFailed(#condition, __FILE__, __LINE__); \
    } while (false)
