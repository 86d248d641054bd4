/*
 * Checks the failure macros: PD_FAIL_IF and PD_FAIL_IF_V log one line and leave the function, the
 * latter with a fallback value, while a failed PD_ASSERT must stop the code behind it.
 */
#include "engine/core/Fail.h"

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/core/ThrowingAsserts.h"

namespace engine {
namespace {

int reached = 0;

int Half(int value) {
    PD_FAIL_IF_V(value % 2 != 0, -1, "cannot halve " + std::to_string(value));
    // Counts the calls that got past the check: 8 raises it to 1, and 7 returns -1 before reaching
    // it.
    ++reached;
    return value / 2;
}

void Count(int* counter) {
    PD_FAIL_IF(counter == nullptr, "no counter");
    ++*counter;
}

TEST(CoreFail, LogsWhereAndWhyThenReturnsTheFallback) {
    reached = 0;
    LogCapture log;
    EXPECT_EQ(Half(8), 4);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(Half(7), -1);
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the line number open.
    EXPECT_EQ(log.lines[0].rfind("error: tests/engine/core/FailTest.cpp:", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(": cannot halve 7 (value % 2 != 0)"), std::string::npos)
        << log.lines[0];

    int counter = 0;
    Count(&counter);
    Count(nullptr);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(log.Contains("no counter (counter == nullptr)"));
}

TEST(CoreAssert, NeverRunsOnIntoTheCodeItGuards) {
    int after = 0;
    {
        // Scoped so that the throwing handler is gone before the death test installs its own.
        ThrowingAsserts asserts;
        EXPECT_THROW(
            {
                PD_ASSERT(after == 1);
                ++after;
            },
            AssertionFailure);
    }
    EXPECT_EQ(after, 0);

    // A handler that only looks and returns does not let the failure through either.
    EXPECT_DEATH(
        {
            SetAssertHandler([](std::string_view, std::string_view, int) {});
            PD_ASSERT(after == 1);
            after = 2;
        },
        "assertion failed: after == 1");
}

}  // namespace
}  // namespace engine
