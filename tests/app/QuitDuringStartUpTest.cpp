#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

using test::AutomationRun;

struct EarlyQuit {
    const char* name;
    std::vector<std::string> args;  // "SCRIPT" stands for a script whose first step is quit
};

struct StoredProgress {
    const char* name;
    std::optional<int> levelIndex;  // empty: a first launch, nothing stored
};

class QuitDuringStartUp : public ::testing::TestWithParam<std::tuple<EarlyQuit, StoredProgress>> {
protected:
    std::filesystem::path Db() const { return run.folder / "data" / "progress.db"; }
    void Store() {
        const StoredProgress& progress = std::get<1>(GetParam());
        std::filesystem::create_directories(run.folder / "data");
        if (!progress.levelIndex) return;
        engine::SettingsStore store(Db());
        store.SetInt("currentLevelIndex", *progress.levelIndex);
        store.SetInt("gameScore", 77);
        store.SetString("gameResouces", R"({"Magnet":3,"Shakes":2})");
        ASSERT_TRUE(store.Flush());
    }
    std::vector<std::string> Args() {
        std::vector<std::string> args = std::get<0>(GetParam()).args;
        for (std::string& arg : args)
            if (arg == "SCRIPT") arg = run.Script(R"({"steps": [{"do": "quit"}]})");
        return args;
    }

    AutomationRun run;
};

// The progress is read in the first frame: a quit before it has nothing to
// save, and must not put a fresh process's values (index 0, stock "null")
// over what is stored.
TEST_P(QuitDuringStartUp, LeavesTheStoredProgressAsItWas) {
    Store();
    ASSERT_EQ(run.Run(PD_CONTENT_DIR, Args()), 0);
    engine::SettingsStore store(Db());
    if (const std::optional<int> index = std::get<1>(GetParam()).levelIndex) {
        EXPECT_EQ(store.GetInt("currentLevelIndex"), *index);
        EXPECT_EQ(store.GetInt("gameScore"), 77);
        EXPECT_EQ(store.GetString("gameResouces"), R"({"Magnet":3,"Shakes":2})");
    } else {
        EXPECT_FALSE(store.HasKey("gameResouces")) << store.GetString("gameResouces");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QuitDuringStartUp,
    ::testing::Combine(::testing::Values(EarlyQuit{"NoTimeAtAll", {"--max-seconds", "0"}},
                                         EarlyQuit{"ScriptThatQuits", {"--script", "SCRIPT"}}),
                       ::testing::Values(StoredProgress{"Saved", 2},
                                         StoredProgress{"FirstLaunch", std::nullopt})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace app
