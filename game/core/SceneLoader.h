#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameTypes.h"

namespace game {

// Holds the level list, loads the progress when it starts, advances the level
// index on a completion, reloads the level of the current index on every
// return to idle, and saves after every level state change and on quit.
class SceneLoader : public engine::Behaviour {
public:
    std::vector<std::string> sceneNames;
    // The narrowest input window, in seconds, that --check-levels lets a level
    // of the list have; the game itself does not read it.
    float windowFloor = 0.25f;
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    int currentIndex = 0;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void LevelStateChanged(LevelState currentState);
    // A level load has begun that will replace the scenes on screen (the
    // saved level at launch, or the level of a return to idle).
    static bool LevelLoadPending();
    engine::Routine LoadScene(bool nextLevel);

private:
    bool loadPending_ = false;

    // A saved index beyond the list (the list got shorter in an update) plays
    // the first level instead of loading nothing.
    void KeepIndexInList();
    // The game opens on the first level; a player whose progress is further
    // on goes on there, instead of replaying the first level and then
    // skipping the saved one.
    void ResumeSavedLevel();
};

// Brings the UI scene in beside the level, once.
class UILoader : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
