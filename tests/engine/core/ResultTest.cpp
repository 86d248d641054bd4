/*
 * Checks Result as a return type that holds either a value or the reason for its absence, built
 * from a plain value or from Fail. The small functions here produce both outcomes, with and
 * without a payload and with a move-only one.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tests/engine/core/ThrowingAsserts.h"

namespace engine {
namespace {

Result<int> ParseDigit(char c) {
    if (c < '0' || c > '9') return Fail(std::string("not a digit: ") + c);
    return c - '0';
}

Result<> CheckEven(int value) {
    if (value % 2 != 0) return Fail("odd: " + std::to_string(value));
    // Success without a payload: the empty braces build a Result<> that holds no error.
    return {};
}

TEST(CoreResult, CarriesTheValueOrTheReason) {
    const Result<int> seven = ParseDigit('7');
    ASSERT_TRUE(seven.Ok());
    EXPECT_EQ(*seven, 7);
    EXPECT_EQ(seven.Error(), "");
    EXPECT_EQ(seven.ValueOr(-1), 7);

    const Result<int> bad = ParseDigit('x');
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.Error(), "not a digit: x");
    EXPECT_EQ(bad.ValueOr(-1), -1);

    EXPECT_TRUE(CheckEven(4).Ok());
    const Result<> odd = CheckEven(3);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Error(), "odd: 3");
}

TEST(CoreResult, HoldsMoveOnlyValues) {
    auto make = [](bool ok) -> Result<std::unique_ptr<std::string>> {
        if (!ok) return Fail("none");
        return std::make_unique<std::string>("crate");
    };
    // Value() on a temporary hands the pointer out by move, since a unique_ptr cannot be copied.
    std::unique_ptr<std::string> taken = make(true).Value();
    EXPECT_EQ(*taken, "crate");
    EXPECT_EQ(make(false).ValueOr(nullptr), nullptr);
}

TEST(CoreResult, ReadingTheValueOfAFailureIsAProgrammingError) {
    // Turns the failed assert into an exception that the test can catch.
    ThrowingAsserts asserts;
    const Result<int> bad = ParseDigit('x');
    EXPECT_THROW((void)bad.Value(), AssertionFailure);
}

}  // namespace
}  // namespace engine
