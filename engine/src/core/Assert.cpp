/*
 * Ends the process on a failed assertion, after telling an optional handler and printing to
 * stderr; a handler that returns can't prevent the abort.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
AssertHandler& Handler() {
    // Built on first use, so a handler can be set during static initialization.
    static AssertHandler handler;
    return handler;
}
}  // namespace

void SetAssertHandler(AssertHandler handler) {
    Handler() = std::move(handler);
}

void AssertFailed(std::string_view expression, std::string_view file, int line) {
    if (Handler()) Handler()(expression, file, line);
    std::fprintf(stderr, "assertion failed: %.*s at %.*s:%d\n", int(expression.size()),
                 expression.data(), int(file.size()), file.data(), line);
    std::abort();
}

}  // namespace engine
