#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Assert.h"

namespace engine {

struct AssertionFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// While it lives, a failed PD_ASSERT throws AssertionFailure instead of aborting the test run.
class ThrowingAsserts {
public:
    ThrowingAsserts() {
        SetAssertHandler([](std::string_view expression, std::string_view, int) {
            throw AssertionFailure(std::string(expression));
        });
    }
    ~ThrowingAsserts() { SetAssertHandler(nullptr); }
    ThrowingAsserts(const ThrowingAsserts&) = delete;
    ThrowingAsserts& operator=(const ThrowingAsserts&) = delete;
};

}  // namespace engine
