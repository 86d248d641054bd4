#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

// The keys a save of the game writes, all in one flush.
const std::vector<std::string>& SavedKeys() {
    static const std::vector<std::string> keys{
        "levelProgress",   "gameScore",      "boardNumber",       "gameStars",
        "levelStars",      "gameLevelIndex", "currentLevelIndex", "pinCount",
        "unlockedVersion", "dayMode",        "selectedStyle",     "achievedStyle"};
    return keys;
}

// One copy of the game on the folder: it carries on from the save it finds, saving again and
// again with every key holding the number of its save, until it is killed. A copy that finds the
// folder taken by another plays without saving.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder) {
    const auto lock = DataFolderLock::Take(folder);
    SettingsStore store(folder / "progress.db",
                        lock ? SettingsStore::Saving::On : SettingsStore::Saving::Off);
    for (int save = store.GetInt("gameScore", 0) + 1;; ++save) {
        for (const std::string& key : SavedKeys()) store.SetInt(key, save);
        store.SetString("gameResouces", "{\"Magnet\":" + std::to_string(save) + "}");
        store.Flush();
    }
}

pid_t StartCopy(const std::filesystem::path& folder) {
    const pid_t child = fork();
    if (child == 0) PlayUntilKilled(folder);
    return child;
}

void Kill(pid_t child) {
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "a copy ended by itself";
}

// How many kills: 10 in the suite, scripts/crash-test.sh N asks for N.
int Kills() {
    const char* asked = std::getenv("PD_SAVE_CRASH_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 10;
}

// A power cut or a killed app at any instant of a save leaves either the previous save or the
// new one: the file opens, undamaged, with every key from one save (or none before the first).
// A second copy of the game started a moment after the first never takes progress back.
TEST(SaveCrash, AKillAtAnyMomentLeavesOneWholeSave) {
    constexpr int kEarlierSave = 1000;
    std::mt19937 random(12);
    int kills = 0, afterSaves = 0;
    for (int round = 0; round < Kills(); ++round) {
        test::TempDirectory folder;
        const auto file = folder / "progress.db";
        const int earlier = round % 2 == 1 ? kEarlierSave : 0;
        if (earlier) {
            SettingsStore saved(file);
            for (const std::string& key : SavedKeys()) saved.SetInt(key, earlier);
            saved.SetString("gameResouces", "{\"Magnet\":" + std::to_string(earlier) + "}");
            ASSERT_TRUE(saved.Flush());
        }
        auto pause = [&](int most) {
            usleep(useconds_t(std::uniform_int_distribution<int>(0, most)(random)));
        };
        const pid_t first = StartCopy(folder.Path());
        ASSERT_GE(first, 0);
        pause(20000);
        const pid_t second = StartCopy(folder.Path());
        ASSERT_GE(second, 0);
        pause(20000);
        Kill(first);
        pause(5000);
        Kill(second);
        ++kills;

        LogCapture log;
        SettingsStore store(file);
        EXPECT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines.front();
        EXPECT_FALSE(store.SavesFailing());
        if (!store.HasKey("gameScore")) {
            for (const std::string& key : SavedKeys()) EXPECT_FALSE(store.HasKey(key)) << key;
            continue;
        }
        ++afterSaves;
        const int save = store.GetInt("gameScore");
        EXPECT_GE(save, earlier) << "round " << round << ": progress went back";
        for (const std::string& key : SavedKeys())
            EXPECT_EQ(store.GetInt(key, -1), save) << "round " << round << ", key " << key;
        EXPECT_EQ(store.GetString("gameResouces"), "{\"Magnet\":" + std::to_string(save) + "}");
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(kills, Kills());
    std::cout << kills << " rounds of two copies killed, " << afterSaves
              << " after at least one save\n";
}

// The lock is the folder's while its holder runs, and free again once it is gone.
TEST(DataFolder, OneCopyHoldsTheFolderForItsRun) {
    test::TempDirectory folder;
    auto held = DataFolderLock::Take(folder.Path());
    ASSERT_TRUE(held);
    EXPECT_FALSE(DataFolderLock::Take(folder.Path()));
    held.reset();
    EXPECT_TRUE(DataFolderLock::Take(folder.Path()));
    // A folder that cannot hold the lock file cannot hold saves either: those fail on their own.
    EXPECT_TRUE(DataFolderLock::Take(folder / "missing"));
}

}  // namespace
}  // namespace engine
