#pragma once

#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {

// Two roads at x = -1 and x = 1, the user's runner and the rival with their
// own boxes, started (but the level still idle).
class RunnerFixture : public RaceFixture {
protected:
    void SetUp() override {
        road0 = Make("Road0", {-1, 0, 0});
        road1 = Make("Road1", {1, 0, 0});
        userBox = MakeBox("UserBox", PlayerSide::Player);
        rivalBox = MakeBox("RivalBox", PlayerSide::SecondPlayer);
        user = Make("User", userStart)->AddComponent<Player>();
        rival = Make("Rival", rivalStart)->AddComponent<SecondPlayer>();
        user->speed = 1.0f;
        user->roads = {road0, road1};
        user->boxRef = userBox;
        user->secondPlayer = rival;
        rival->player = user;
        rival->boxRef = rivalBox;
        Frames(1);
    }
    void Start() { GameManager::SetLevelState(LevelState::LevelStarted); }

    engine::Vector3 userStart{-1, 0, 0};
    engine::Vector3 rivalStart{1, 0, 0};
    engine::SceneObject* road0 = nullptr;
    engine::SceneObject* road1 = nullptr;
    Box* userBox = nullptr;
    Box* rivalBox = nullptr;
    Player* user = nullptr;
    SecondPlayer* rival = nullptr;
};

}  // namespace game::testing
