/*
 * Builds the project's first scene and takes the level order from the first SceneLoader found on
 * its objects, so the list is the one the built scene really holds. When that list is empty, the
 * raw JSON is read again to find which file the error should name. LevelIndex turns a level's name
 * into its place in the list.
 */
#include "app/levels/LevelList.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/platform/Json.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SceneLoader.h"

namespace app {
namespace {

bool HasSceneLoader(const nlohmann::json& entry) {
    const auto components = entry.find("components");
    if (components == entry.end() || !components->is_array()) return false;
    // value() throws on anything but an object, so is_object has to be tested first.
    return std::any_of(components->begin(), components->end(), [](const nlohmann::json& component) {
        return component.is_object() && component.value("type", "") == "SceneLoader";
    });
}

// The file an author edits to fill the list: the first scene's own, or the template one of its
// top objects is made from (the shipped levels take theirs from templates/LevelLoader.json).
std::string LoaderFile(const engine::Content& content, const std::string& first) {
    const std::string sceneFile = "scenes/" + first + ".json";
    const auto scene = engine::ReadJsonFile(content.ScenePath(first));
    if (!scene || !scene->is_object() || !scene->contains("objects") ||
        !(*scene)["objects"].is_array())
        return sceneFile;
    for (const nlohmann::json& entry : (*scene)["objects"]) {
        if (!entry.is_object()) continue;
        // The object's own component is looked at before its template, and a template is followed
        // one step deep.
        if (HasSceneLoader(entry)) return sceneFile;
        const auto name = entry.find("template");
        if (name == entry.end() || !name->is_string()) continue;
        const std::string templateFile = "templates/" + name->get<std::string>() + ".json";
        const auto made = engine::ReadJsonFile(content.Directory() / templateFile);
        if (made && made->is_object() && HasSceneLoader(*made)) return templateFile;
    }
    // Also the answer when the loader sits deeper, on a child or in a template's own template.
    return sceneFile;
}

}  // namespace

engine::Result<LevelList> ReadLevelList(engine::Content& content) {
    const std::string& first = content.FirstScene();
    if (first.empty()) return engine::Fail("project.json names no \"firstScene\"");
    std::vector<engine::ContentError> errors;
    engine::Scene scene(first);
    if (!content.BuildScene(first, scene, errors))
        return engine::Fail(errors.empty() ? "the first scene '" + first + "' cannot be built"
                                           : errors.front().ToString());
    // The first loader decides: if its list is empty the read fails, even if a later object has a
    // full one.
    for (const auto& object : scene.Objects())
        if (const game::SceneLoader* loader = object->GetComponent<game::SceneLoader>()) {
            if (loader->sceneNames.empty())
                return engine::Fail(LoaderFile(content, first) +
                                    ": the SceneLoader's \"sceneNames\" lists no levels");
            // The names are copied out, as the scene and its loader end with this function.
            return LevelList{loader->sceneNames, loader->windowFloor};
        }
    return engine::Fail("the first scene '" + first + "' has no SceneLoader, so no level list");
}

int LevelIndex(const LevelList& list, const std::string& level) {
    // A name listed twice gives its first place: in A, B, A the level A is 0.
    const auto it = std::find(list.levels.begin(), list.levels.end(), level);
    return it == list.levels.end() ? -1 : int(it - list.levels.begin());
}

}  // namespace app
