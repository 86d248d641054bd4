#include "app/levels/LevelList.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SceneLoader.h"

namespace app {

engine::Result<LevelList> ReadLevelList(engine::Content& content) {
    const std::string& first = content.FirstScene();
    if (first.empty()) return engine::Fail("project.json names no \"firstScene\"");
    std::vector<engine::ContentError> errors;
    engine::Scene scene(first);
    if (!content.BuildScene(first, scene, errors))
        return engine::Fail(errors.empty() ? "the first scene '" + first + "' cannot be built"
                                           : errors.front().ToString());
    for (const auto& object : scene.Objects())
        if (const game::SceneLoader* loader = object->GetComponent<game::SceneLoader>()) {
            if (loader->sceneNames.empty())
                return engine::Fail("the SceneLoader of '" + first + "' lists no levels");
            return LevelList{loader->sceneNames, loader->windowFloor};
        }
    return engine::Fail("the first scene '" + first + "' has no SceneLoader, so no level list");
}

int LevelIndex(const LevelList& list, const std::string& level) {
    const auto it = std::find(list.levels.begin(), list.levels.end(), level);
    return it == list.levels.end() ? -1 : int(it - list.levels.begin());
}

}  // namespace app
