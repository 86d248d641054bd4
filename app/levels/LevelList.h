#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class Content;
}

namespace app {

struct LevelList {
    std::vector<std::string> levels;  // the level scenes in play order
    double windowFloor = 0.25;        // the narrowest input window a level may have, seconds
};

// The level list the game plays: the `sceneNames` of the SceneLoader in the
// first scene (every shipped level takes it from the LevelLoader template).
// Fails saying why there is none.
engine::Result<LevelList> ReadLevelList(engine::Content& content);

// The place of `level` in `list`, or -1.
int LevelIndex(const LevelList& list, const std::string& level);

}  // namespace app
