/*
 * Holds the level state machine's one transition function and moves the progress between the
 * static fields and the settings store. SetLevelState informs the subscribers and then analytics.
 * LoadPrefs has to run before SavePrefs will write, and both walk the same key tables, which keeps
 * names and fields matched. The counters are stored as integers, the resource stock as JSON text.
 */
#include "game/core/GameManager.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Log.h"
#include "engine/platform/RepeatedKeys.h"
#include "engine/platform/SettingsStore.h"

namespace game {

void GameManager::SetLevelState(LevelState state) {
    // The field is set before the event, so subscribers that ask IsLevelStarted and the like
    // already see the new state.
    levelState = state;
    if (onLevelStateChanged.HasSubscribers()) onLevelStateChanged.Raise(state);
    // Indices count from 0 and reported levels from 1. The index is read after the event: failing
    // at index 4 reports "5".
    const std::string levelNumber = std::to_string(currentLevelIndex + 1);
    engine::AnalyticsClient& analytics = engine::Analytics::Current();
    switch (state) {
        case LevelState::LevelStarted:
            analytics.GameStarted(levelNumber);
            break;
        case LevelState::LevelCompleted:
            analytics.GameFinished(true, 100, levelNumber);
            break;
        case LevelState::LevelFailed:
            analytics.GameFinished(false, 0, levelNumber);
            break;
        case LevelState::LevelIdle:
            break;
    }
}

void GameManager::RequestStoreReview() {
    engine::LinkOpener::Current().Open("market://details?id=" +
                                       engine::UrlEncodeQueryValue(applicationIdentifier));
}

void GameManager::LoadLevels(const std::string&) {}

namespace {

// The pointers refer to static members, so they stay valid as long as the tables do.
struct StoredInt {
    const char* key;
    int* field;
};

// The order in which they are read and written.
const std::vector<StoredInt>& StoredCounters() {
    // An entry added here is both loaded and saved without further code. Changing a key makes the
    // value stored under the old one unread.
    static const std::vector<StoredInt> counters{
        {"gameScore", &GameManager::gameScore},
        {"gameStars", &GameManager::gameStars},
        {"boardNumber", &GameManager::boardNumber},
        {"gameLevelIndex", &GameManager::gameLevelIndex},
        {"currentLevelIndex", &GameManager::currentLevelIndex},
        {"pinCount", &GameManager::pinCount},
        {"unlockedVersion", &GameManager::unlockedVersion},
    };
    return counters;
}

const std::vector<StoredInt>& StoredStyles() {
    static const std::vector<StoredInt> styles{{"selectedStyle", &GameManager::selectedStyle},
                                               {"achievedStyle", &GameManager::achievedStyle}};
    return styles;
}

// A stored text where a number belongs counts as no value, and is told like any other value the
// store cannot read.
std::optional<int> ReadStoredInt(const engine::SettingsStore& store, const std::string& key) {
    // An absent key is normal on a first launch and passes silently; only a value of the wrong
    // kind is logged, cut to 40 characters.
    if (!store.HasKey(key)) return std::nullopt;
    if (store.HoldsInt(key)) return store.GetInt(key);
    engine::Log::Error("stored \"" + key + "\" cannot be read (expected an integer, got '" +
                       store.GetString(key).substr(0, 40) + "'): it takes its first-launch value");
    return std::nullopt;
}

}  // namespace

void GameManager::LoadPrefs() {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    // This is the time of loading, not a stored value: SavePrefs writes no key for it.
    lastAdTimeStamp = engine::Clock::UnixSeconds();
    if (store.HasKey("gameResouces")) {
        engine::Result<std::optional<ResourceStock>> parsed =
            ResourceStock::FromJson(store.GetString("gameResouces"));
        // This tests whether the parsing worked, not whether a stock came out of it: a stored
        // "null" passes and leaves gameResouces empty, while damaged text takes the else branch.
        if (parsed) {
            if (auto repeated = engine::FindRepeatedKey(store.GetString("gameResouces")))
                engine::Log::Error("stored \"gameResouces\": " + *repeated +
                                   ", the last count is kept");
            gameResouces = std::move(parsed).Value();
        } else {
            // A damaged stock must not cost the rest of the progress: the other
            // keys still load, and the stock starts over.
            engine::Log::Error("stored \"gameResouces\" cannot be read (" + parsed.Error() +
                               "): starting from the first-launch stock");
            gameResouces = ResourceStock::FirstLaunch();
        }
    } else {
        gameResouces = ResourceStock::FirstLaunch();
    }
    // A counter without a readable value keeps what its field holds, such as 10000 for boardNumber
    // in a fresh process. dayMode below differs: it falls back to 0 whatever it held.
    for (const StoredInt& counter : StoredCounters())
        if (const auto value = ReadStoredInt(store, counter.key)) *counter.field = *value;
    dayMode = ReadStoredInt(store, "dayMode").value_or(0);
    for (const StoredInt& style : StoredStyles())
        if (const auto value = ReadStoredInt(store, style.key)) *style.field = *value;
    // Set even when some values could not be read, so the next SavePrefs replaces those with the
    // fallbacks now in use.
    prefsLoaded = true;
}

void GameManager::SavePrefs() {
    if (!prefsLoaded) {
        engine::Log::Write("the progress was never loaded: nothing saved");
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::Current();
    for (const StoredInt& counter : StoredCounters()) store.SetInt(counter.key, *counter.field);
    store.SetInt("dayMode", dayMode);
    for (const StoredInt& style : StoredStyles()) store.SetInt(style.key, *style.field);
    // An empty stock is written as "null", which FromJson reads back as empty, so the absence
    // survives a restart.
    store.SetString("gameResouces", gameResouces ? gameResouces->ToJson() : "null");
    store.Flush();
}

void GameManager::ApplyContentSettings(const nlohmann::json& settings) {
    const auto read = [&settings](const char* key, std::string& field) {
        // A missing key or a value that is not a string leaves the field as it was.
        if (auto it = settings.find(key); it != settings.end() && it->is_string())
            field = it->get<std::string>();
    };
    read("gamePublicUrl", gamePublicUrl);
    read("applicationIdentifier", applicationIdentifier);
    read("storeWebAddress", storeWebAddress);
}

namespace {
const engine::StaticReset kReset{&GameManager::ResetStatics};
}  // namespace

// The values repeat the initializers in the class, so a changed default must be changed in both
// places. The three texts filled by ApplyContentSettings keep their values.
void GameManager::ResetStatics() {
    onLevelStateChanged.Clear();
    levelProgress = 0;
    gameScore = 0;
    boardNumber = 10000;
    gameStars = 0;
    levelStars = 0;
    lastAdTimeStamp = 0;
    soundToggle = true;
    unlockedVersion = 0;
    levelState = LevelState::LevelIdle;
    rewardType = RewardType::SkipLevel;
    rewardResource = GameResouces::None;
    dayMode = 0;
    currentLevelName.clear();
    gameLevelIndex = 0;
    currentLevelIndex = 0;
    pinCount = 5;
    fullTargetCounter = 0;
    bonuses.clear();
    selectedStyle = 0;
    achievedStyle = 0;
    maximumStyles = 10;
    isRewarded = false;
    isReviewRequested = false;
    gameResouces.reset();
    // Blocks SavePrefs until the next LoadPrefs, so the reset values can't overwrite stored
    // progress.
    prefsLoaded = false;
}

}  // namespace game
