/*
 * Loads a content folder: project settings once in the constructor, scenes and templates by name
 * on request. Problems are collected as ContentError entries, so one load can report several.
 * ObjectBuilder turns parsed JSON into objects and calls back into FindTemplate for the templates
 * they name, which makes template loading recursive. FindTemplate keeps good and broken templates
 * in two caches; layer names, set by ReadProject, give the bit numbers that masks use.
 */
#include "engine/content/Content.h"

#include <algorithm>

#include "engine/content/FieldCodec.h"
#include "engine/content/JsonReader.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/platform/Log.h"
#include "engine/platform/OutsideFile.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace fs = std::filesystem;

Content::Content(fs::path directory) : directory_(std::move(directory)) {
    ReadProject();
}

void Content::ReadProject() {
    // Stands until a whole valid list has been read, so a missing or faulty project file still
    // leaves layer 0 in place.
    layers_ = {"Default"};
    const fs::path file = directory_ / "project.json";
    JsonReader reader("project.json");
    std::optional<nlohmann::json> project;
    // A wrong content path must not pass as an empty, error-free folder.
    if (IsMissing(file)) {
        reader.Fail("", "missing: no such file in " + directory_.string());
    } else if (Result<nlohmann::json> read = ReadJsonFile(file)) {
        project = std::move(read).Value();
    } else {
        reader.Fail("", read.Error());
    }
    if (project && reader.Object(*project, "")) {
        reader.Only(*project, "", {"firstScene", "layers", "settings"});
        reader.Field(*project, "", "firstScene", firstScene_);
        if (const Json* layers = reader.Member(*project, "", "layers")) {
            if (!layers->is_array() || layers->empty() || layers->size() > 32) {
                reader.Fail("layers", JsonExpected("an array of 1 to 32 layer names", *layers));
            } else {
                std::vector<std::string> names(layers->size());
                bool named = true;
                // Check comes before && named, so each bad name is reported even after an earlier
                // one failed; the list replaces the default only if all were read.
                for (size_t i = 0; i < names.size(); ++i)
                    named = reader.Check(JsonPlace("layers", i),
                                         ReadJsonValue((*layers)[i], names[i])) &&
                            named;
                if (named) layers_ = std::move(names);
            }
        }
        if (const Json* settings = reader.Member(*project, "", "settings"))
            if (reader.Object(*settings, "settings")) settings_ = *settings;
    }
    projectErrors_ = reader.Errors();
}

int Content::LayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return int(i);
    return -1;
}

// Names without a layer are skipped. With layers Default, Player, Wall, asking for Player and Wall
// sets bits 1 and 2, giving 6. The 32-name cap in ReadProject keeps the shift within the mask.
uint32_t Content::LayerMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names)
        if (const int index = LayerIndex(name); index >= 0) mask |= 1u << unsigned(index);
    return mask;
}

fs::path Content::ScenePath(const std::string& name) const {
    return directory_ / "scenes" / (name + ".json");
}

namespace {
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries in place of an
    // exception. Sorting follows because directory order is unspecified.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Scene and template names become file names: keep them inside their folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}
}  // namespace

std::vector<std::string> Content::SceneNames() const {
    return NamesIn(directory_ / "scenes");
}
std::vector<std::string> Content::TemplateNames() const {
    return NamesIn(directory_ / "templates");
}

// True only if this call added no errors; errors already in the list do not count. On false, scene
// may still hold objects built before or after the fault.
bool Content::BuildScene(const std::string& name, Scene& scene, std::vector<ContentError>& errors) {
    const std::string file = "scenes/" + name + ".json";
    if (!IsPlainName(name) || IsMissing(ScenePath(name))) {
        errors.push_back({file, "", "", "", "no such scene"});
        return false;
    }
    const Result<nlohmann::json> document = ReadJsonFile(ScenePath(name));
    if (!document) {
        errors.push_back({file, "", "", "", document.Error()});
        return false;
    }
    const size_t before = errors.size();
    ObjectBuilder builder(*this, file, errors);
    builder.BuildScene(*document, scene);
    return errors.size() == before;
}

// Gives the cached template, or loads it and proves it with a trial build into a throwaway scene.
// A failure is remembered with its errors, so later requests repeat them without reading the file
// again. The unique_ptr keeps a template's address fixed while the map grows, which matters
// because nested calls can add entries during the trial.
const Template* Content::FindTemplate(const std::string& name, std::vector<ContentError>& errors) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (auto it = brokenTemplates_.find(name); it != brokenTemplates_.end()) {
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    const std::string file = "templates/" + name + ".json";
    std::vector<ContentError> own;
    const fs::path path = directory_ / file;
    if (!IsPlainName(name) || IsMissing(path)) {
        own.push_back({file, "", "", "", "missing template '" + name + "'"});
    } else {
        Result<nlohmann::json> root = ReadJsonFile(path);
        if (!root) own.push_back({file, "", "", "", root.Error()});
        if (root && !root->is_object()) own.push_back({file, "", "", "", "expected one object"});
        if (own.empty()) {
            // Listed before the trial build, so a template may name itself.
            auto added = std::make_unique<Template>(Template{name, file, std::move(*root)});
            Template* entry = added.get();
            templates_[name] = std::move(added);
            Scene trial("template check");
            // The builder writes to own, not errors, so that a broken template's full list can be
            // stored and the emptiness test below sees this template's faults alone.
            ObjectBuilder builder(*this, file, own);
            builder.BuildTemplate(*entry, trial, nullptr);
            if (own.empty()) return entry;
            templates_.erase(name);
        }
    }
    brokenTemplates_[name] = own;
    errors.insert(errors.end(), own.begin(), own.end());
    return nullptr;
}

void Content::NoteOptionalAssetProblem(const std::string& name, const std::string& problem) {
    // A name is noted once; a later problem under the same name is dropped, even if its text
    // differs.
    if (!optionalProblemNames_.insert(name).second) return;
    optionalProblems_.push_back(problem);
    if (logsOptionalProblems_) Log::Error(problem + ": the game plays on without it");
}

Result<> ReadTemplateRef(const Json& value, AssetRef<Template>& out, ReadContext& context) {
    if (value.is_null()) {
        out = {};
        return {};
    }
    if (!value.is_string()) return Fail(JsonExpected("a template name", value));
    std::vector<ContentError> errors;
    const Template* found = context.content.FindTemplate(value.get<std::string>(), errors);
    if (!found) {
        std::string message = "missing or broken template '" + value.get<std::string>() + "'";
        if (!errors.empty()) message += " (" + errors.front().ToString() + ")";
        return Fail(message);
    }
    out = AssetRef<Template>{found, value.get<std::string>()};
    return {};
}

}  // namespace engine
