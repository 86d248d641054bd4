/*
 * Runs ValidateContent on a content folder and checks which errors its report lists. The shipped
 * content must give none; the broken content comes from the fixtures or from a temporary copy of
 * the shipped files that the test damages first. Errors are matched by a part of their text, and
 * where a test also checks the number of errors, an extra complaint fails it too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/ContentValidator.h"
#include "tests/engine/platform/TempDirectory.h"

namespace app {
namespace {

TEST(ContentValidator, TheShippedContentHasNoErrors) {
    const ValidationReport report = ValidateContent(PD_CONTENT_DIR);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_GE(report.scenesChecked, 3u);  // the levels and the UI
    // With nothing checked the report would be free of errors as well; the two counts rule that
    // out.
    EXPECT_GT(report.templatesChecked, 0u);
}

TEST(ContentValidator, ListsEveryBrokenFileAndKeepsGoing) {
    const ValidationReport report = ValidateContent(PD_FIXTURES_DIR "/content");
    // Each broken file has to be named, so stopping at the first error would fail here.
    for (const char* file :
         {"BrokenDangling.json", "BrokenMalformed.json", "BrokenUnknownType.json",
          "BrokenWrongType.json", "BrokenMissingTemplate.json"})
        EXPECT_TRUE(std::any_of(
            report.errors.begin(), report.errors.end(),
            [&](const std::string& error) { return error.find(file) != std::string::npos; }))
            << file;
    // Main.json is the counterpart: a file beside the broken ones that must not be blamed for
    // them.
    EXPECT_FALSE(std::any_of(
        report.errors.begin(), report.errors.end(),
        [](const std::string& error) { return error.find("Main.json") != std::string::npos; }));
}

// True when at least one error contains the part, wherever it stands in the message.
bool Reports(const ValidationReport& report, const std::string& part) {
    return std::any_of(report.errors.begin(), report.errors.end(), [&](const std::string& error) {
        return error.find(part) != std::string::npos;
    });
}

// A copy of the shipped content, broken the ways a level author breaks a level.
TEST(ContentValidator, NamesLevelsWithoutSceneOrScriptIdleTargetsUnreachableGatesAndBallStreams) {
    engine::test::TempDirectory folder;
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy(PD_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // Replaces the whole level list: "Gone" is a level that has no scene file, while Level1 and
    // Level2 keep theirs.
    engine::test::WriteFile(content / "templates" / "LevelLoader.json", R"({"name": "Level",
        "components": [{"type": "SceneLoader", "sceneNames": ["Level1", "Level2", "Gone"]},
                       {"type": "UILoader"}]})");
    std::filesystem::remove(content / "scripts" / "Level2.json");
    const std::filesystem::path level1 = content / "scenes" / "Level1.json";
    nlohmann::json scene = nlohmann::json::parse(engine::test::ReadFile(level1));
    // The loop goes by reference, so the moved gate lands in the scene that is written back below.
    for (nlohmann::json& object : scene["objects"])
        if (object.value("name", "") == "StopGate0") object["position"][0] = -8.0;
    // A target made from the template alone, with no overrides to give it anything to switch.
    scene["objects"].push_back({{"name", "Idle"}, {"template", "AimTarget"}});
    engine::test::WriteFile(level1, scene.dump());
    const std::filesystem::path level2 = content / "scenes" / "Level2.json";
    scene = nlohmann::json::parse(engine::test::ReadFile(level2));
    // The cannon is a child of the player and is found by its template, while the error names it
    // by its path, Player/CannonMount. Indexing with [] creates the overrides and the component
    // entry if the scene has none.
    for (nlohmann::json& object : scene["objects"])
        if (object.value("name", "") == "Player")
            for (nlohmann::json& child : object["children"])
                if (child.value("template", "") == "PlayerCannon")
                    child["overrides"]["CannonControl"]["fireInterval"] = 0;
    engine::test::WriteFile(level2, scene.dump());

    const ValidationReport report = ValidateContent(content.string());
    EXPECT_TRUE(Reports(report, "level list: level 'Gone': no scene scenes/Gone.json"));
    EXPECT_TRUE(Reports(report, "level list: level 'Level2': no play script scripts/Level2.json"));
    EXPECT_TRUE(Reports(report,
                        "scenes/Level1.json: object 'Idle', component 'AimTarget': the "
                        "target switches nothing"));
    EXPECT_TRUE(Reports(report,
                        "scenes/Level1.json: object 'StopGate0', component 'StopZone': "
                        "the gate is out of every box's reach"));
    EXPECT_TRUE(Reports(report,
                        "scenes/Level2.json: object 'Player/CannonMount', component "
                        "'CannonControl', field 'fireInterval': below 0.1 s"));
    // One error for each of the five breaks. "Gone" therefore counts once, for its scene, with no
    // second error for a play script.
    EXPECT_EQ(report.errors.size(), 5u) << report.errors.front();
}

// Each of these once passed as "0 errors" and failed only in play, or lost a value in silence.
TEST(ContentValidator, NamesWhatPlayWouldOnlyFindLater) {
    engine::test::TempDirectory folder;
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy(PD_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "scenes" / "UIScene.json");
    engine::test::WriteFile(content / "scenes" / "Level3.json", R"({"objects": []})");
    // The name is given twice. An ordinary JSON parse keeps a single value for a key, so one of
    // the two would vanish without a word.
    engine::test::WriteFile(content / "templates" / "Twice.json",
                            R"({"name": "A", "tag": "Player", "name": "B"})");
    engine::test::WriteFile(content / "sounds" / "Unused.wav", "not a sound");
    // A folder whose name ends in .wav: the extension alone must not pass it as a sound.
    std::filesystem::create_directory(content / "sounds" / "Folder.wav");

    const ValidationReport report = ValidateContent(content.string());
    EXPECT_TRUE(Reports(report, "scenes/UIScene.json: missing"));
    EXPECT_TRUE(Reports(report, "scenes/Level3.json: the level holds no objects"));
    EXPECT_TRUE(Reports(report, "templates/Twice.json: 'name' is repeated"));
    // Only the file is pinned here; the reason after the colon is left open.
    EXPECT_TRUE(Reports(report, "sounds/Unused.wav: "));
    EXPECT_TRUE(Reports(report, "sounds/Folder.wav: the file is not a regular file"));

    // An empty level list is named in the file that holds it.
    engine::test::WriteFile(content / "templates" / "LevelLoader.json", R"({"name": "Level",
        "components": [{"type": "SceneLoader", "sceneNames": []}, {"type": "UILoader"}]})");
    // The earlier breaks are still in the folder, so this looks for the one message and does not
    // count the errors.
    EXPECT_TRUE(Reports(ValidateContent(content.string()),
                        "templates/LevelLoader.json: the SceneLoader's \"sceneNames\" lists no "
                        "levels"));
}

// Each of these once passed as "0 errors" or aborted the validator.
TEST(ContentValidator, ABadProjectFileIsOneClearError) {
    struct Case {
        std::string project;  // empty: no project.json at all
        // The start of the expected message; the text after it may vary.
        std::string error;
    };
    // A million open brackets would exhaust the stack of a parser that recurses without a limit.
    // The text before them is 22 characters long and opens two levels, so the 254th bracket, at
    // column 276, reaches level 256 and the next one, at column 277, is refused.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    for (const Case& c :
         {Case{"", "project.json: missing: no such file in "},
          Case{R"({"settings": {"speed": 8e807}})",
               "project.json: line 1, column 24: number overflow parsing '8e807'"},
          Case{R"({"settings": {"deep": )" + deep + "}}",
               "project.json: line 1, column 277: nested deeper than 256 levels"}}) {
        engine::test::TempDirectory folder;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the validator reads it.
        if (!c.project.empty()) std::ofstream(folder / "project.json") << c.project;
        const ValidationReport report = ValidateContent(folder.Path().string());
        // The folder holds no scenes or templates either, yet only the project file may be
        // reported. ASSERT also guards the [0] below.
        ASSERT_EQ(report.errors.size(), 1u);
        // Only the beginning is compared, because the message for a missing file ends with a path
        // that differs from run to run.
        EXPECT_EQ(report.errors[0].substr(0, c.error.size()), c.error);
    }
}

}  // namespace
}  // namespace app
