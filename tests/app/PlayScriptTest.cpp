/*
 * Checks how play scripts in JSON become steps, and how bad ones are refused. A parameterized
 * table feeds faulty text to ParsePlayScript and compares the exact message, which leads to the
 * faulty place by line and column for broken JSON or by field path for a wrong field. One test
 * gives ReadPlayScript a real file that is too large, and the last parses a script with every kind
 * of step and looks at the resulting fields.
 */
#include <gtest/gtest.h>

#include "app/automation/PlayScript.h"

#include <filesystem>
#include <fstream>

#include "tests/CaseName.h"
#include "tests/engine/platform/TempDirectory.h"

namespace app {
namespace {

struct BadScript {
    const char* text;
    const char* error;  // the message after "play.json: "
};

class PlayScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(PlayScriptErrors, NameTheFileThePlaceAndTheValue) {
    // The script is passed as text; "play.json" is the name that the messages start with, and the
    // test creates no such file.
    const engine::Result<PlayScript> parsed = ParsePlayScript(GetParam().text, "play.json");
    EXPECT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Error(), std::string("play.json: ") + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayScriptErrors,
    ::testing::Values(
        BadScript{"{\"steps\": [\n{\"do\": \"wait\", \"seconds\": 1},,\n]}",
                  "line 2, column 30: syntax error while parsing value - unexpected ','; "
                  "expected '[', '{', or a literal"},
        BadScript{"[1, 2]", "expected an object, got an array [1,2]"},
        BadScript{"{\"steps\": [{\"do\": \"wait\", \"seconds\": 2e308}]}",
                  "line 1, column 38: number overflow parsing '2e308'"},
        BadScript{"{\"steps\": [], \"speed\": 2}", "field 'speed': unknown field"},
        BadScript{"{\"about\": \"x\"}", "field 'steps': missing field"},
        BadScript{"{\"steps\": [{\"do\": \"wait\"}, {\"do\": \"jump\"}]}",
                  "field 'steps[0].seconds': missing field"},
        BadScript{"{\"steps\": [{\"do\": \"wait\", \"seconds\": 1}, {\"do\": \"jump\"}]}",
                  "field 'steps[1].do': unknown value \"jump\" (expected wait | waitUntil | tap | "
                  "press | release | drag | stick | key | loadLevel | quit)"},
        BadScript{"{\"steps\": [{\"do\": \"loadLevel\"}]}",
                  "field 'steps[0].level': missing field"},
        BadScript{"{\"steps\": [{\"seconds\": 1}]}", "field 'steps[0].do': missing field"},
        BadScript{"{\"steps\": [{\"do\": \"wait\", \"seconds\": -1}]}",
                  "field 'steps[0].seconds': number -1 is out of range (0 or more)"},
        BadScript{"{\"steps\": [{\"do\": \"waitUntil\", \"log\": \"a\", \"object\": \"b\"}]}",
                  "field 'steps[0]': needs exactly one of \"levelState\", \"log\", \"object\""},
        BadScript{"{\"steps\": [{\"do\": \"waitUntil\", \"levelState\": \"Won\"}]}",
                  "field 'steps[0].levelState': unknown value \"Won\" (expected LevelIdle | "
                  "LevelStarted | LevelCompleted | LevelFailed)"},
        BadScript{"{\"steps\": [{\"do\": \"tap\"}]}",
                  "field 'steps[0]': needs either \"at\" or \"object\""},
        BadScript{"{\"steps\": [{\"do\": \"tap\", \"at\": [1]}]}",
                  "field 'steps[0].at': expected an array of 2 numbers, got an array [1]"},
        // beyond the range of a float: it would become infinity
        BadScript{"{\"steps\": [{\"do\": \"tap\", \"at\": [1e39, 0]}]}",
                  "field 'steps[0].at': entry 0: number 1e+39 is out of range "
                  "(-3.4028234663852886e+38 to 3.4028234663852886e+38)"},
        BadScript{"{\"steps\": [{\"do\": \"press\", \"at\": [1, 2], \"device\": \"pen\"}]}",
                  "field 'steps[0].device': unknown value \"pen\" (expected touch | pointer)"},
        BadScript{"{\"steps\": [{\"do\": \"stick\"}]}", "field 'steps[0].value': missing field"},
        BadScript{"{\"steps\": [{\"do\": \"drag\", \"at\": [1, 2], \"seconds\": 1}]}",
                  "field 'steps[0]': needs either \"through\" or \"by\""},
        BadScript{"{\"steps\": [{\"do\": \"drag\", \"at\": [1, 2], \"seconds\": 1, "
                  "\"through\": [[1, 1]], \"by\": [[0, 1]]}]}",
                  "field 'steps[0]': needs either \"through\" or \"by\""},
        BadScript{"{\"steps\": [{\"do\": \"drag\", \"object\": \"Stick\", \"by\": [[0, 1]]}]}",
                  "field 'steps[0].seconds': missing field"},
        BadScript{"{\"steps\": [{\"do\": \"drag\", \"at\": [1, 2], \"seconds\": 1, "
                  "\"through\": [[1, 1], [2]]}]}",
                  "field 'steps[0].through[1]': expected an array of 2 numbers, got an array [2]"},
        BadScript{"{\"steps\": [{\"do\": \"key\", \"key\": \"F1\"}]}",
                  "field 'steps[0].key': unknown value \"F1\" (expected Escape | Space | Return)"},
        BadScript{"{\"steps\": [{\"do\": \"quit\", \"now\": true}]}",
                  "field 'steps[0].now': unknown field"}),
    // the script itself names each case: some messages repeat
    cases::NamedBy([](const BadScript& c) { return std::string(c.text); }));

TEST(PlayScript, AFileOver16MegabytesIsRefusedUnread) {
    engine::test::TempDirectory folder;
    const std::string file = (folder / "huge.json").string();
    // resize_file needs an existing file. The temporary stream closes at the end of this
    // statement, before the size is changed.
    std::ofstream(file).put(' ');
    // 16 << 20 is 16777216, so this is one byte over the limit. The content is no valid JSON
    // either, so a message about size shows that the size is checked before parsing.
    std::filesystem::resize_file(file, (16u << 20) + 1);
    const engine::Result<PlayScript> parsed = ReadPlayScript(file);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.Error(), file + ": is larger than 16 MB (16777217 bytes)");
}

TEST(PlayScript, ReadsEveryKindOfStep) {
    const engine::Result<PlayScript> parsed = ParsePlayScript(R"({"about": "all steps", "steps": [
        {"do": "wait", "seconds": 0.5},
        {"do": "waitUntil", "levelState": "LevelStarted"},
        {"do": "waitUntil", "log": "Load UI", "timeout": 3},
        {"do": "tap", "object": "UIScene/Play", "device": "pointer"},
        {"do": "press", "at": [10, 20]},
        {"do": "release"},
        {"do": "stick", "value": [1, 0]},
        {"do": "quit"},
        {"do": "drag", "object": "Stick", "by": [[0, -90], [40, 0]], "seconds": 0.5, "hold": 1},
        {"do": "key", "key": "Return"},
        {"do": "loadLevel", "level": "Level3"}]})",
                                                              "play.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    const auto& steps = parsed->steps;
    // Stops here on a wrong count, since the checks below index up to steps[10].
    ASSERT_EQ(steps.size(), 11u);
    // A waitUntil keeps its time-out in the same field that holds the length of a wait or a drag;
    // "timeout": 3 replaces the default in the next step.
    EXPECT_EQ(steps[1].seconds, 30.0);  // the default time-out
    EXPECT_EQ(steps[2].seconds, 3.0);
    EXPECT_EQ(*steps[2].logLine, "Load UI");
    EXPECT_TRUE(steps[3].usePointer);
    EXPECT_EQ(*steps[3].object, "UIScene/Play");
    EXPECT_EQ(steps[4].at->y, 20.0f);
    EXPECT_EQ(steps[6].stick.x, 1.0f);
    EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Quit);
    // Labels count from 1, unlike the field paths in errors: steps[7] is "step 8".
    EXPECT_EQ(steps[7].label, "step 8 (quit)");
    EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Drag);
    EXPECT_TRUE(steps[8].relative);
    // The offsets stay as written and are not summed: the second is {40, 0}, not {40, -90}. The
    // relative flag tells them from the points of "through".
    EXPECT_EQ(steps[8].path, (std::vector<engine::Vector2>{{0, -90}, {40, 0}}));
    EXPECT_EQ(steps[8].seconds, 0.5);
    EXPECT_EQ(steps[8].hold, 1.0);
    EXPECT_EQ(steps[9].key, engine::Key::Return);
    EXPECT_EQ(steps[10].level, "Level3");
}

}  // namespace
}  // namespace app
