#include "app/levels/LevelList.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SceneLoader.h"

namespace app {

LevelList ReadLevelList(engine::Content& content) {
    LevelList list;
    const std::string& first = content.FirstScene();
    if (first.empty()) {
        list.error = "project.json names no \"firstScene\"";
        return list;
    }
    std::vector<engine::ContentError> errors;
    engine::Scene scene(first);
    if (!content.BuildScene(first, scene, errors)) {
        list.error = errors.empty() ? "the first scene '" + first + "' cannot be built"
                                    : errors.front().ToString();
        return list;
    }
    for (const auto& object : scene.Objects())
        if (const game::SceneLoader* loader = object->GetComponent<game::SceneLoader>()) {
            list.levels = loader->sceneNames;
            list.windowFloor = loader->windowFloor;
            if (list.levels.empty())
                list.error = "the SceneLoader of '" + first + "' lists no levels";
            return list;
        }
    list.error = "the first scene '" + first + "' has no SceneLoader, so no level list";
    return list;
}

int LevelIndex(const LevelList& list, const std::string& level) {
    const auto it = std::find(list.levels.begin(), list.levels.end(), level);
    return it == list.levels.end() ? -1 : int(it - list.levels.begin());
}

}  // namespace app
