#pragma once

#include <string_view>

// Fail-and-return: for a programming error that must not crash a player's game (a bad handle, a
// parent cycle, a call in the wrong state). The line "error: <file>:<line>: <message>
// (<condition>)" goes to the log, and the function returns at once, with the fallback where it
// has a value to return. PD_ASSERT stays for what the code after it cannot survive.

namespace engine {

void ReportFailure(std::string_view condition, std::string_view message, std::string_view file,
                   int line);

}  // namespace engine

#define PD_FAIL_IF(condition, message)                                          \
    do {                                                                        \
        if (condition) [[unlikely]] {                                           \
            ::engine::ReportFailure(#condition, (message), __FILE__, __LINE__); \
            return;                                                             \
        }                                                                       \
    } while (false)

#define PD_FAIL_IF_V(condition, fallback, message)                              \
    do {                                                                        \
        if (condition) [[unlikely]] {                                           \
            ::engine::ReportFailure(#condition, (message), __FILE__, __LINE__); \
            return fallback;                                                    \
        }                                                                       \
    } while (false)
