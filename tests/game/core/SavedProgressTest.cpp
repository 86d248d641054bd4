/*
 * Checks what GameManager takes from the settings store at launch and what a save writes back.
 * Cases put values in an in-memory store, call LoadPrefs and look at GameManager's static fields;
 * some then call SavePrefs and read the store again. The stock is kept as one JSON text under a
 * single key, while the other values have a key each, so damage to the stock can be told apart
 * from damage to the rest.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "tests/game/GameTestContext.h"

namespace game {
namespace {

class SavedProgressTest : public ::testing::Test {
protected:
    testing::GameTestContext context{PD_FIXTURES_DIR "/flow"};
    // Declared after context, since members are built in order and this reference is taken from
    // it.
    engine::SettingsStore& store = context.Store();
};

TEST_F(SavedProgressTest, FirstLaunchStartsFromTheFirstLaunchValuesAndSavesElevenKeys) {
    GameManager::dayMode = 4;  // absent "dayMode" resets it even so
    GameManager::LoadPrefs();
    ASSERT_TRUE(GameManager::gameResouces);
    EXPECT_EQ(*GameManager::gameResouces, ResourceStock::FirstLaunch());
    EXPECT_EQ(GameManager::boardNumber, 10000);
    EXPECT_EQ(GameManager::pinCount, 5);
    EXPECT_EQ(GameManager::dayMode, 0);

    GameManager::SavePrefs();
    EXPECT_EQ(store.GetString("gameResouces"), R"({"Magnet":7,"Shakes":7})");
    // These ten and the stock's key above make up the eleven.
    for (const char* key :
         {"gameScore", "gameStars", "boardNumber", "gameLevelIndex", "currentLevelIndex",
          "pinCount", "unlockedVersion", "dayMode", "selectedStyle", "achievedStyle"})
        EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt("boardNumber"), 10000);
}

TEST_F(SavedProgressTest, StoredValuesComeBackAndAStoredStockReplacesTheStockWhole) {
    // Only Shakes is stored. If the text were merged into the first-launch stock, Magnet would
    // still be there with 7.
    store.SetString("gameResouces", R"({"Shakes":2})");
    store.SetInt("dayMode", 3);
    store.SetInt("currentLevelIndex", 2);
    store.SetInt("achievedStyle", 6);
    GameManager::LoadPrefs();
    ASSERT_TRUE(GameManager::gameResouces);
    EXPECT_FALSE(GameManager::gameResouces->Contains(GameResouces::Magnet));
    EXPECT_EQ(GameManager::gameResouces->Get(GameResouces::Shakes), 2);
    EXPECT_EQ(GameManager::dayMode, 3);
    EXPECT_EQ(GameManager::currentLevelIndex, 2);
    EXPECT_EQ(GameManager::achievedStyle, 6);
}

TEST_F(SavedProgressTest, OneMagnetTapIsSavedInTheStockText) {
    GameManager::LoadPrefs();
    // One less than the first-launch count: 7 - 1 = 6, while Shakes stays at 7 in the saved text.
    GameManager::gameResouces->Set(GameResouces::Magnet,
                                   GameManager::gameResouces->Get(GameResouces::Magnet) - 1);
    GameManager::SavePrefs();
    EXPECT_EQ(store.GetString("gameResouces"), R"({"Magnet":6,"Shakes":7})");
}

TEST_F(SavedProgressTest, AnUnreadableStockCostsNothingElse) {
    // beyond double range, 2^64-1 (read signed it would pass as -1), just past int, too deep
    for (const char* damaged :
         {"{\"Magnet\":", "[1,2]", "{\"Gold\":3}", "{\"Magnet\":\"many\"}", "{\"Magnet\":2E606}",
          "{\"Magnet\":1e400}", "{\"Magnet\":18446744073709551615}", "{\"Shakes\":2147483648}",
          "{\"Magnet\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
          "[["
          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
          "[[[["
          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
          "["}) {
        SCOPED_TRACE(damaged);
        // All rounds share one context, so without this reset the values loaded in the round
        // before could satisfy the checks of this one.
        GameManager::ResetStatics();
        store.SetString("gameResouces", damaged);
        // Sound neighbours of the damaged stock: they must load as stored, which shows that the
        // fallback is limited to the stock.
        store.SetInt("currentLevelIndex", 3);
        store.SetInt("gameScore", 120);
        GameManager::LoadPrefs();
        // The fallback is the whole first-launch stock, not an empty one or the part that could be
        // read.
        EXPECT_EQ(*GameManager::gameResouces, ResourceStock::FirstLaunch());
        EXPECT_EQ(GameManager::currentLevelIndex, 3);
        EXPECT_EQ(GameManager::gameScore, 120);
        EXPECT_TRUE(context.log.Contains("gameResouces"));
    }
}

// Values the store holds but the game cannot take are told, never changed in silence.
TEST_F(SavedProgressTest, AStoredValueOfTheWrongFormIsTold) {
    // Text under an integer key is refused even when it holds digits: "5" gives index 0, not 5.
    store.SetString("currentLevelIndex", "5");
    store.SetString("dayMode", "night");
    // A repeated name does not make the stock unreadable: the later 5 replaces the 3, and the
    // repeat is logged.
    store.SetString("gameResouces", R"({"Magnet":3,"Shakes":2,"Magnet":5})");
    GameManager::LoadPrefs();
    EXPECT_EQ(GameManager::currentLevelIndex, 0);
    EXPECT_EQ(GameManager::dayMode, 0);
    EXPECT_EQ(GameManager::gameResouces->Get(GameResouces::Magnet), 5);
    EXPECT_TRUE(
        context.log.Contains("error: stored \"currentLevelIndex\" cannot be read (expected "
                             "an integer, got '5'): it takes its first-launch value"));
    EXPECT_TRUE(context.log.Contains("error: stored \"dayMode\" cannot be read"));
    EXPECT_TRUE(context.log.Contains(
        "error: stored \"gameResouces\": 'Magnet' is repeated, the last count is kept"));
}

TEST_F(SavedProgressTest, AStoredNullMeansNoStockAndStaysNull) {
    store.SetString("gameResouces", "null");
    GameManager::LoadPrefs();
    // Unlike unreadable text, "null" is a valid stored answer, so the first-launch counts must not
    // be filled in, and the save has to write the same "null" back.
    EXPECT_FALSE(GameManager::gameResouces);
    GameManager::SavePrefs();
    EXPECT_EQ(store.GetString("gameResouces"), "null");
}

// A save before the progress was read in this process would put a fresh
// process's values (index 0, no stock: "null") over the player's.
TEST_F(SavedProgressTest, NothingIsSavedBeforeTheProgressWasLoaded) {
    store.SetInt("currentLevelIndex", 2);
    store.SetInt("gameScore", 77);
    store.SetString("gameResouces", R"({"Magnet":3,"Shakes":2})");
    // Nothing has been loaded yet, so this call must leave all three stored values as they are.
    GameManager::SavePrefs();
    EXPECT_EQ(store.GetInt("currentLevelIndex"), 2);
    EXPECT_EQ(store.GetInt("gameScore"), 77);
    EXPECT_EQ(store.GetString("gameResouces"), R"({"Magnet":3,"Shakes":2})");

    // After a load the same call does write: the score goes from 77 to 80.
    GameManager::LoadPrefs();
    GameManager::gameScore = 80;
    GameManager::SavePrefs();
    EXPECT_EQ(store.GetInt("gameScore"), 80);
}

}  // namespace
}  // namespace game
