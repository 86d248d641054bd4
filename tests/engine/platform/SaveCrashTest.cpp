#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

// Saves again and again, every key holding the number of its save, until it is killed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file) {
    SettingsStore store(file);
    for (int save = 1;; ++save) {
        for (const std::string& key : SavedKeys()) store.SetInt(key, save);
        store.SetString("gameResouces", "{\"Magnet\":" + std::to_string(save) + "}");
        store.Flush();
    }
}

// How many kills: 10 in the suite, scripts/crash-test.sh N asks for N.
int Kills() {
    const char* asked = std::getenv("PD_SAVE_CRASH_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 10;
}

// A power cut or a killed app at any instant of a save leaves either the previous save or the
// new one: the file opens, undamaged, with every key from one save (or none before the first).
TEST(SaveCrash, AKillAtAnyMomentLeavesOneWholeSave) {
    std::mt19937 random(12);
    int kills = 0, afterSaves = 0;
    for (int round = 0; round < Kills(); ++round) {
        test::TempDirectory folder;
        const auto file = folder / "progress.db";
        if (round % 2 == 1) SettingsStore(file).Flush();  // an existing, empty save
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveUntilKilled(file);
        usleep(useconds_t(std::uniform_int_distribution<int>(0, 40000)(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";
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
        for (const std::string& key : SavedKeys())
            EXPECT_EQ(store.GetInt(key, -1), save) << "round " << round << ", key " << key;
        EXPECT_EQ(store.GetString("gameResouces"), "{\"Magnet\":" + std::to_string(save) + "}");
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(kills, Kills());
    std::cout << kills << " kills, " << afterSaves << " after at least one save\n";
}

}  // namespace
}  // namespace engine
