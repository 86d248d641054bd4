/*
 * Checks how the data directory is chosen and created: a given path wins, then XDG_DATA_HOME, then
 * HOME. The environment is replaced for the length of a scope and every path lies in a temporary
 * folder. A directory that cannot be created still yields its path, along with a logged error.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/LogCapture.h"
#include "tests/engine/platform/ScopedEnvironment.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

using test::ScopedEnvironment;

class PlatformDataDirectory : public testing::Test {
protected:
    test::TempDirectory dir_;
};

TEST_F(PlatformDataDirectory, ChoosesOverrideThenXdgThenHome) {
    const std::string xdg = (dir_ / "xdg").string();
    const std::string home = (dir_ / "home").string();
    struct Case {
        std::optional<std::string> override;
        const char* xdgDataHome;
        std::filesystem::path expected;
    };
    // An empty XDG_DATA_HOME leads to HOME just as a null one does. The name parcel-dash is added
    // to the XDG and HOME paths but not to a given one.
    const Case cases[] = {
        {(dir_ / "given" / "deep").string(), xdg.c_str(), dir_ / "given" / "deep"},
        {std::nullopt, xdg.c_str(), dir_ / "xdg" / "parcel-dash"},
        {std::nullopt, "", dir_ / "home" / ".local" / "share" / "parcel-dash"},
        {std::nullopt, nullptr, dir_ / "home" / ".local" / "share" / "parcel-dash"},
    };
    // Set for all cases, so the first two also show that HOME does not win over the others.
    ScopedEnvironment homeVariable("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(ResolveDataDirectory(c.override), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
}

TEST_F(PlatformDataDirectory, ExistingDirectoryIsFine) {
    LogCapture log;
    EXPECT_EQ(ResolveDataDirectory(dir_.Path().string()), dir_.Path());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlatformDataDirectory, FailureStillGivesThePathAndLogs) {
    // A regular file where a parent folder is needed makes the creation fail.
    test::WriteFile(dir_ / "blocker", "");
    const auto wanted = dir_ / "blocker" / "data";
    LogCapture log;
    EXPECT_EQ(ResolveDataDirectory(wanted.string()), wanted);
    EXPECT_TRUE(log.Contains("error: cannot create data directory " + wanted.string()));
}

}  // namespace
}  // namespace engine
