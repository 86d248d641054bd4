#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/events/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"
#include "game/core/ResourceStock.h"

namespace game {

// The state that outlives scene loads: the level state machine, the level to
// play, the resource stock and the persisted counters. Static only; the
// fields live for the whole process.
class GameManager {
public:
    GameManager() = delete;

    static inline engine::StaticEvent<LevelState> onLevelStateChanged;
    static inline int levelProgress = 0;
    static inline int gameScore = 0;
    static inline int boardNumber = 10000;
    static inline int gameStars = 0;
    static inline int levelStars = 0;
    static inline int64_t lastAdTimeStamp = 0;
    static inline std::string gamePublicUrl;
    static inline bool soundToggle = true;
    static inline int unlockedVersion = 0;
    static inline LevelState levelState = LevelState::LevelIdle;
    static inline RewardType rewardType = RewardType::SkipLevel;
    static inline GameResouces rewardResource = GameResouces::None;
    static inline int dayMode = 0;
    static inline std::string currentLevelName;
    static inline int gameLevelIndex = 0;
    static inline int currentLevelIndex = 0;
    static inline int pinCount = 5;
    static inline int fullTargetCounter = 0;
    static inline std::vector<engine::Handle<engine::SceneObject>> bonuses;
    static inline int selectedStyle = 0;
    static inline int achievedStyle = 0;
    static inline int maximumStyles = 10;
    static inline bool isRewarded = false;
    static inline bool isReviewRequested = false;
    // Empty when the stored stock was "null": no dictionary at all.
    static inline std::optional<ResourceStock> gameResouces;

    // Stores the state, raises onLevelStateChanged, then reports the start or
    // the end of the level to analytics (after the subscribers, so a completed
    // level reports the already advanced index).
    static void SetLevelState(LevelState state);
    static bool IsLevelStarted() { return levelState == LevelState::LevelStarted; }
    static bool IsLevelCompleted() { return levelState == LevelState::LevelCompleted; }
    static bool IsLevelFailed() { return levelState == LevelState::LevelFailed; }

    // Runs f once, `delay` seconds from now, on behalf of `owner`: dropped if
    // the owner's object is deactivated or destroyed first.
    template <class F>
    static void Invoke(engine::Behaviour* owner, F f, float delay) {
        if (owner) owner->Invoke(std::move(f), delay);
    }
    // Opens the store app's page of this game.
    static void RequestStoreReview();
    // Kept for the level list from a server; the levels come from content.
    static void LoadLevels(const std::string& jsonString);

    static void LoadPrefs();
    // Writes nothing until LoadPrefs has run in this process: a quit before
    // the progress was read (a window closed during start-up) would otherwise
    // store a fresh process's values over the player's.
    static void SavePrefs();
    static inline bool prefsLoaded = false;

    // Settings kept with the content (application identifier, web addresses).
    static void ApplyContentSettings(const nlohmann::json& settings);
    static inline std::string applicationIdentifier;
    // The store's web site, e.g. "https://store.example", without a trailing slash.
    static inline std::string storeWebAddress;

    // Back to the values of a fresh process, subscribers included (tests).
    static void ResetStatics();
};

}  // namespace game
