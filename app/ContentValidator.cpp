/*
 * Builds each scene and template of a content folder in a headless engine and returns the errors
 * with the counts; no frame is run. Each error's text goes through one set, so a problem met on
 * several paths is reported once, in the order first found. Sounds are tried before the optional
 * asset problems are read, because their failures are noted in that list.
 */
#include "app/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "app/levels/LevelStructure.h"
#include "engine/Engine.h"
#include "engine/audio/SoundClip.h"
#include "engine/platform/OutsideFile.h"
#include "engine/platform/RepeatedKeys.h"

namespace app {
namespace {
std::vector<std::string> SoundNames(const engine::Content& content) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a missing sounds folder gives an empty walk instead of an exception.
    // The match is exact: horn.wav gives "horn", while horn.WAV is passed over.
    for (const auto& entry :
         std::filesystem::directory_iterator(content.Directory() / "sounds", error))
        if (entry.path().extension() == ".wav") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

ValidationReport ValidateContent(const std::string& contentDir) {
    ValidationReport report;
    engine::Engine engine(engine::EngineOptions{contentDir, true});
    engine::Content& content = engine.GetContent();
    // These problems are collected and put in the report below, so logging them too would tell
    // them twice.
    content.SetLogsOptionalAssetProblems(false);
    std::set<std::string> seen;
    auto add = [&](const std::vector<engine::ContentError>& errors) {
        for (const engine::ContentError& error : errors)
            if (seen.insert(error.ToString()).second) report.errors.push_back(error.ToString());
    };
    add(content.ProjectErrors());
    // An empty first scene is not looked up here, as there is no name to find.
    if (!content.FirstScene().empty() && engine::IsMissing(content.ScenePath(content.FirstScene())))
        add({{"project.json", "", "", "firstScene",
              "no scene named '" + content.FirstScene() + "'"}});
    for (const std::string& name : content.SceneNames()) {
        std::vector<engine::ContentError> errors;
        // A fresh scene for each name, so nothing built for one carries over to the next.
        engine::Scene scene(name);
        content.BuildScene(name, scene, errors);
        add(errors);
        // Counts scenes tried, including those with errors.
        ++report.scenesChecked;
    }
    for (const std::string& name : content.TemplateNames()) {
        std::vector<engine::ContentError> errors;
        content.FindTemplate(name, errors);
        add(errors);
        ++report.templatesChecked;
    }
    // JSON keeps the last of two members of one name: the first is lost without a word.
    for (const auto& [folder, names] : {std::pair{"scenes", content.SceneNames()},
                                        std::pair{"templates", content.TemplateNames()}})
        for (const std::string& name : names) {
            const std::string file = std::string(folder) + "/" + name + ".json";
            const auto text =
                engine::ReadOutsideFile(content.Directory() / file, engine::kMaxJsonFileBytes);
            if (!text) continue;  // the build above said why
            if (const auto repeated = engine::FindRepeatedKey(*text))
                if (seen.insert(file + ": " + *repeated).second)
                    report.errors.push_back(file + ": " + *repeated);
        }
    // Every sound in sounds/, used or not, must play.
    for (const std::string& name : SoundNames(content)) {
        const engine::Result<const engine::SoundClip*> sound =
            content.FindAsset<engine::SoundClip>(name);
        if (!sound) content.NoteOptionalAssetProblem(name, sound.Error());
    }
    for (const std::string& problem : content.OptionalAssetProblems())
        if (seen.insert(problem).second) report.errors.push_back(problem);
    for (const std::string& error : CheckLevelStructure(content))
        if (seen.insert(error).second) report.errors.push_back(error);
    return report;
}

}  // namespace app
