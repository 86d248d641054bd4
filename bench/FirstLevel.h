// The first level as a player's first launch (fresh progress in memory, analytics recorded),
// warmed up for a second on the main screen and, when asked, a second into the race.
#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"

namespace bench {

class FirstLevel {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit FirstLevel(bool started) : store_(engine::SettingsStore::InMemory()) {
        engine::SettingsStore::SetCurrent(store_.get());
        engine::Analytics::SetCurrent(&analytics_);
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{PD_CONTENT_DIR, true});
        engine_->Scenes().LoadScene(engine_->GetContent().FirstScene());
        for (int i = 0; i < 60; ++i) engine_->Frame(kFrameTime);
        if (started) game::GameManager::SetLevelState(game::LevelState::LevelStarted);
        for (int i = 0; i < 60; ++i) engine_->Frame(kFrameTime);
    }
    ~FirstLevel() {
        engine_.reset();
        game::GameManager::ResetStatics();
        engine::Analytics::SetCurrent(nullptr);
        engine::SettingsStore::SetCurrent(nullptr);
    }
    FirstLevel(const FirstLevel&) = delete;
    FirstLevel& operator=(const FirstLevel&) = delete;

    engine::Engine& Engine() { return *engine_; }

private:
    std::unique_ptr<engine::SettingsStore> store_;
    engine::RecordingAnalytics analytics_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
