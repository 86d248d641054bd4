#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Programmer errors: by default they log and abort; tests swap the handler to
// observe them without dying.
using AssertHandler =
    std::function<void(std::string_view expression, std::string_view file, int line)>;

void SetAssertHandler(AssertHandler handler);
void AssertFailed(std::string_view expression, std::string_view file, int line);

}  // namespace engine

#define PD_ASSERT(condition)                                                      \
    do {                                                                          \
        if (!(condition)) ::engine::AssertFailed(#condition, __FILE__, __LINE__); \
    } while (false)
