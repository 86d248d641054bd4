/*
 * Stays subscribed for as long as it lives and keeps the states in the order reported.
 */
#pragma once

#include <vector>

#include "game/core/GameManager.h"

namespace game::testing {

// Records the level states that onLevelStateChanged reports.
struct StateRecorder {
    std::vector<LevelState> states;
    void Changed(LevelState state) { states.push_back(state); }
    // The subscription is tied to this object's address, so a copy would record nothing.
    StateRecorder() { GameManager::onLevelStateChanged.Subscribe<&StateRecorder::Changed>(this); }
    ~StateRecorder() {
        GameManager::onLevelStateChanged.Unsubscribe<&StateRecorder::Changed>(this);
    }
};

}  // namespace game::testing
