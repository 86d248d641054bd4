#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "game/core/SceneLoader.h"

namespace app::test {

// The level list the game plays, read from content: the `sceneNames` of the SceneLoader in the
// first scene. Empty when the content holds none (the tests that use it then fail).
inline std::vector<std::string> ShippedLevels() {
    engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
    engine::Content& content = engine.GetContent();
    std::vector<engine::ContentError> errors;
    engine::Scene scene(content.FirstScene());
    if (!content.BuildScene(content.FirstScene(), scene, errors)) return {};
    for (const auto& object : scene.Objects())
        if (const auto* loader = object->GetComponent<game::SceneLoader>())
            return loader->sceneNames;
    return {};
}

}  // namespace app::test
