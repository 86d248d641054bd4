#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentError.h"
#include "engine/platform/Json.h"
#include "engine/platform/OutsideFile.h"

namespace engine {

class Scene;

// An object tree kept as content, copied into scenes by Instantiate.
struct Template {
    std::string name;
    std::filesystem::path file;
    nlohmann::json root;
};

// The authored data of the game, from one content folder:
//   project.json         layers, the first scene, project settings
//   scenes/NAME.json     scenes
//   templates/NAME.json  object templates
//   other folders        assets of the kinds that declare AssetTraits
// Everything is read on first use and kept for the engine's life.
class Content {
public:
    explicit Content(std::filesystem::path directory);

    const std::filesystem::path& Directory() const { return directory_; }
    // Problems with project.json itself; the defaults are used then.
    const std::vector<ContentError>& ProjectErrors() const { return projectErrors_; }
    const std::string& FirstScene() const { return firstScene_; }
    const nlohmann::json& Settings() const { return settings_; }

    // Layer names map to indices 0..31, and so to mask bits.
    int LayerIndex(std::string_view name) const;
    uint32_t LayerMask(std::initializer_list<std::string_view> names) const;
    const std::vector<std::string>& Layers() const { return layers_; }

    std::filesystem::path ScenePath(const std::string& name) const;
    std::vector<std::string> SceneNames() const;
    std::vector<std::string> TemplateNames() const;

    // Builds a scene asleep into `scene`; false (with errors) if anything in
    // the file or what it uses is broken.
    bool BuildScene(const std::string& name, Scene& scene, std::vector<ContentError>& errors);

    // A template, checked by a trial build on first use; null with the
    // template's errors appended when it is missing or broken.
    const Template* FindTemplate(const std::string& name, std::vector<ContentError>& errors);

    // A shared asset by name, loaded on first use; fails naming the file and the fault.
    template <class A>
    Result<const A*> FindAsset(const std::string& name);

    // An optional asset (a sound) that cannot be loaded: logged once by name, the game plays on.
    void NoteOptionalAssetProblem(const std::string& name, const std::string& problem);
    // Every such problem so far, once each, for --validate (which reports them instead of
    // logging them).
    const std::vector<std::string>& OptionalAssetProblems() const { return optionalProblems_; }
    void SetLogsOptionalAssetProblems(bool logs) { logsOptionalProblems_ = logs; }

private:
    void ReadProject();

    std::filesystem::path directory_;
    std::vector<ContentError> projectErrors_;
    std::vector<std::string> layers_;
    std::string firstScene_;
    nlohmann::json settings_ = nlohmann::json::object();
    std::map<std::string, std::unique_ptr<Template>> templates_;
    std::map<std::string, std::vector<ContentError>> brokenTemplates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
    int templateDepth_ = 0;
    std::set<std::string> optionalProblemNames_;
    std::vector<std::string> optionalProblems_;
    bool logsOptionalProblems_ = true;
};

template <class A>
Result<const A*> Content::FindAsset(const std::string& name) {
    const auto key = std::make_pair(std::type_index(typeid(A)), name);
    if (auto it = assets_.find(key); it != assets_.end()) {
        if (!it->second)
            return Fail(std::string(AssetTraits<A>::kind) + " '" + name + "' is missing or broken");
        return static_cast<const A*>(it->second.get());
    }
    const std::filesystem::path file =
        directory_ / AssetTraits<A>::folder / (name + AssetTraits<A>::extension);
    // A failure is kept too: the file is read once.
    assets_[key] = nullptr;
    if (IsMissing(file))
        return Fail("missing " + std::string(AssetTraits<A>::kind) + " '" + name + "' (no file " +
                    file.lexically_relative(directory_).string() + ")");
    Result<std::unique_ptr<A>> loaded = AssetTraits<A>::Load(file);
    if (!loaded) return Fail(file.lexically_relative(directory_).string() + ": " + loaded.Error());
    std::shared_ptr<A> asset = std::move(loaded).Value();
    assets_[key] = asset;
    return static_cast<const A*>(asset.get());
}

}  // namespace engine
