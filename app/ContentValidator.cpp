#include "app/ContentValidator.h"

#include <set>

#include "app/levels/LevelStructure.h"
#include "engine/Engine.h"
#include "engine/platform/OutsideFile.h"

namespace app {

ValidationReport ValidateContent(const std::string& contentDir) {
    ValidationReport report;
    engine::Engine engine(engine::EngineOptions{contentDir, true});
    engine::Content& content = engine.GetContent();
    content.SetLogsOptionalAssetProblems(false);
    std::set<std::string> seen;
    auto add = [&](const std::vector<engine::ContentError>& errors) {
        for (const engine::ContentError& error : errors)
            if (seen.insert(error.ToString()).second) report.errors.push_back(error.ToString());
    };
    add(content.ProjectErrors());
    if (!content.FirstScene().empty() && engine::IsMissing(content.ScenePath(content.FirstScene())))
        add({{"project.json", "", "", "firstScene",
              "no scene named '" + content.FirstScene() + "'"}});
    for (const std::string& name : content.SceneNames()) {
        std::vector<engine::ContentError> errors;
        engine::Scene scene(name);
        content.BuildScene(name, scene, errors);
        add(errors);
        ++report.scenesChecked;
    }
    for (const std::string& name : content.TemplateNames()) {
        std::vector<engine::ContentError> errors;
        content.FindTemplate(name, errors);
        add(errors);
        ++report.templatesChecked;
    }
    for (const std::string& problem : content.OptionalAssetProblems())
        if (seen.insert(problem).second) report.errors.push_back(problem);
    for (const std::string& error : CheckLevelStructure(content))
        if (seen.insert(error).second) report.errors.push_back(error);
    return report;
}

}  // namespace app
