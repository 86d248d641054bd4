#include "app/automation/EndState.h"

#include "engine/content/EnumNames.h"
#include "game/core/GameManager.h"

namespace app {

nlohmann::ordered_json EndState() {
    nlohmann::ordered_json state;
    state["levelState"] = engine::EnumName(game::GameManager::levelState);
    state["currentLevelIndex"] = game::GameManager::currentLevelIndex;
    return state;
}

std::string DescribeEndState() {
    return std::string("level state ") + engine::EnumName(game::GameManager::levelState) +
           ", next level index " + std::to_string(game::GameManager::currentLevelIndex) + "\n";
}

}  // namespace app
