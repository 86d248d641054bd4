#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

// Every case of a parameterised test carries a name (cases::NamedBy in tests/CaseName.h), so that
// `ctest -R` finds one case and a failure says which one without a byte dump.
TEST(TestNames, EveryParameterisedCaseIsNamed) {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!info.value_param()) continue;
            const std::string name = info.name();
            const std::string last = name.substr(name.rfind('/') + 1);
            EXPECT_FALSE(std::all_of(last.begin(), last.end(),
                                     [](char c) { return std::isdigit((unsigned char)c); }))
                << suite.name() << "." << name << ": give its cases names (cases::NamedBy)";
        }
    }
}
