#pragma once

#include <string>
#include <vector>

#include "app/levels/LevelList.h"
#include "engine/Engine.h"

namespace app::test {

// The level list the game plays, read from the shipped content. Empty when the content holds
// none (the tests that use it then fail).
inline std::vector<std::string> ShippedLevels() {
    engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
    return ReadLevelList(engine.GetContent()).levels;
}

}  // namespace app::test
