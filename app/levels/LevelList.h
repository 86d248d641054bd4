#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class Content;
}

namespace app {

// The level scenes in play order.
using LevelList = std::vector<std::string>;

// The level list the game plays: the `sceneNames` of the SceneLoader in the
// first scene (every shipped level takes it from the LevelLoader template).
// Fails saying why there is none.
engine::Result<LevelList> ReadLevelList(engine::Content& content);

// The place of `level` in `list`, or -1.
int LevelIndex(const LevelList& list, const std::string& level);

}  // namespace app
