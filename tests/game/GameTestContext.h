#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"

namespace game::testing {

// A fresh process as far as the game can tell: every static reset, an
// in-memory settings store, recorded analytics, captured log lines, and an
// engine on the given content folder (as for a person's run when it pauses on
// a focus loss).
class GameTestContext {
public:
    explicit GameTestContext(
        const std::string& contentDir,
        std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory(),
        bool pauseOnFocusLoss = false)
        : store_(std::move(store)) {
        engine::StaticState::ResetAll();
        engine::SettingsStore::SetCurrent(store_.get());
        engine::Analytics::SetCurrent(&analytics);
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{contentDir, true, pauseOnFocusLoss});
    }
    ~GameTestContext() {
        engine_.reset();
        engine::Analytics::SetCurrent(nullptr);
        engine::SettingsStore::SetCurrent(nullptr);
    }

    engine::Engine& Engine() { return *engine_; }
    engine::SettingsStore& Store() { return *store_; }
    // Hands the store over to the next "process".
    std::unique_ptr<engine::SettingsStore> TakeStore() {
        engine_.reset();
        engine::SettingsStore::SetCurrent(nullptr);
        return std::move(store_);
    }

    engine::RecordingAnalytics analytics;
    engine::LogCapture log;

private:
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::testing
