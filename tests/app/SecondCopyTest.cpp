#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/SettingsStore.h"
#include "tests/app/AutomationRun.h"

namespace app {
namespace {

// A second copy of the game on a data folder the first one is playing on wins its level but
// keeps nothing, and says so; alone on the folder, the same run saves the won level.
TEST(SecondCopy, PlaysWithoutSavingWhileAnotherHoldsTheFolder) {
    for (const bool anotherCopy : {true, false}) {
        SCOPED_TRACE(anotherCopy ? "another copy is playing" : "alone");
        test::AutomationRun run;
        const auto data = run.folder / "data";
        std::filesystem::create_directories(data);
        {
            engine::SettingsStore saved(data / "progress.db");
            saved.SetInt("currentLevelIndex", 0);
            saved.SetInt("gameScore", 77);
            ASSERT_TRUE(saved.Flush());
        }
        const auto first = anotherCopy ? engine::DataFolderLock::Take(data) : nullptr;
        engine::LogCapture log;
        ASSERT_EQ(run.Run(PD_CONTENT_DIR, {"--script", PD_CONTENT_DIR "/scripts/Level1.json"}), 0);
        EXPECT_EQ(log.Contains("another copy of the game is playing on " + data.string() +
                               ": this one plays without saving"),
                  anotherCopy);
        const engine::SettingsStore stored(data / "progress.db");
        EXPECT_EQ(stored.GetInt("currentLevelIndex"), anotherCopy ? 0 : 1);
    }
}

}  // namespace
}  // namespace app
