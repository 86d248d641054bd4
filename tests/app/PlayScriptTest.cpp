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
    const char* error;  // a part of the message
};

class PlayScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(PlayScriptErrors, NameTheFileAndTheStep) {
    const ParsedScript parsed = ParsePlayScript(GetParam().text, "play.json");
    ASSERT_FALSE(parsed.script.has_value());
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.rfind("play.json: ", 0), 0u) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayScriptErrors,
    ::testing::Values(
        BadScript{"{\"steps\": [\n{\"do\": \"wait\", \"seconds\": 1},,\n]}", "line 2"},
        BadScript{"[1, 2]", "expected {\"steps\": [...]}"},
        BadScript{"{\"steps\": [{\"do\": \"wait\", \"seconds\": 2e308}]}",
                  "line 1, column 38: number overflow parsing '2e308'"},
        BadScript{"{\"steps\": [], \"speed\": 2}", "unknown field \"speed\""},
        BadScript{"{\"steps\": [{\"do\": \"wait\"}, {\"do\": \"jump\"}]}",
                  "step 1 (wait): needs \"seconds\""},
        BadScript{"{\"steps\": [{\"do\": \"wait\", \"seconds\": 1}, {\"do\": \"jump\"}]}",
                  "step 2 (jump): unknown step \"jump\""},
        BadScript{"{\"steps\": [{\"seconds\": 1}]}", "step 1: needs \"do\""},
        BadScript{"{\"steps\": [{\"do\": \"wait\", \"seconds\": -1}]}", "0 or more"},
        BadScript{"{\"steps\": [{\"do\": \"waitUntil\", \"log\": \"a\", \"object\": \"b\"}]}",
                  "exactly one of"},
        BadScript{"{\"steps\": [{\"do\": \"waitUntil\", \"levelState\": \"Won\"}]}",
                  "unknown level state \"Won\""},
        BadScript{"{\"steps\": [{\"do\": \"tap\"}]}",
                  "step 1 (tap): needs either \"at\" or \"object\""},
        BadScript{"{\"steps\": [{\"do\": \"tap\", \"at\": [1]}]}", "\"at\" must be [x, y]"},
        BadScript{"{\"steps\": [{\"do\": \"press\", \"at\": [1, 2], \"device\": \"pen\"}]}",
                  "\"device\""},
        BadScript{"{\"steps\": [{\"do\": \"stick\"}]}", "needs \"value\""},
        BadScript{"{\"steps\": [{\"do\": \"drag\", \"at\": [1, 2], \"seconds\": 1}]}",
                  "step 1 (drag): needs either \"through\" or \"by\""},
        BadScript{"{\"steps\": [{\"do\": \"drag\", \"at\": [1, 2], \"seconds\": 1, "
                  "\"through\": [[1, 1]], \"by\": [[0, 1]]}]}",
                  "needs either \"through\" or \"by\""},
        BadScript{"{\"steps\": [{\"do\": \"drag\", \"object\": \"Stick\", \"by\": [[0, 1]]}]}",
                  "needs \"seconds\""},
        BadScript{"{\"steps\": [{\"do\": \"drag\", \"at\": [1, 2], \"seconds\": 1, "
                  "\"through\": [[1, 1], [2]]}]}",
                  "\"through\" must be a list of [x, y]"},
        BadScript{"{\"steps\": [{\"do\": \"key\", \"key\": \"F1\"}]}",
                  "step 1 (key): needs \"key\": \"Escape\", \"Space\" or \"Return\""},
        BadScript{"{\"steps\": [{\"do\": \"quit\", \"now\": true}]}",
                  "step 1 (quit): unknown field \"now\""}),
    cases::NamedBy([](const BadScript& c) { return std::string(c.error); }));

TEST(PlayScript, AFileOver16MegabytesIsRefusedUnread) {
    engine::test::TempDirectory folder;
    const std::string file = (folder / "huge.json").string();
    std::ofstream(file).put(' ');
    std::filesystem::resize_file(file, (16u << 20) + 1);
    const ParsedScript parsed = ReadPlayScript(file);
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error, file + ": is larger than 16 MB (16777217 bytes)");
}

TEST(PlayScript, ReadsEveryKindOfStep) {
    const ParsedScript parsed = ParsePlayScript(R"({"about": "all steps", "steps": [
        {"do": "wait", "seconds": 0.5},
        {"do": "waitUntil", "levelState": "LevelStarted"},
        {"do": "waitUntil", "log": "Load UI", "timeout": 3},
        {"do": "tap", "object": "UIScene/Play", "device": "pointer"},
        {"do": "press", "at": [10, 20]},
        {"do": "release"},
        {"do": "stick", "value": [1, 0]},
        {"do": "quit"},
        {"do": "drag", "object": "Stick", "by": [[0, -90], [40, 0]], "seconds": 0.5, "hold": 1},
        {"do": "key", "key": "Return"}]})",
                                                "play.json");
    ASSERT_TRUE(parsed.script.has_value()) << parsed.error;
    const auto& steps = parsed.script->steps;
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[1].seconds, 30.0);  // the default time-out
    EXPECT_EQ(steps[2].seconds, 3.0);
    EXPECT_EQ(*steps[2].logLine, "Load UI");
    EXPECT_TRUE(steps[3].usePointer);
    EXPECT_EQ(*steps[3].object, "UIScene/Play");
    EXPECT_EQ(steps[4].at->y, 20.0f);
    EXPECT_EQ(steps[6].stick.x, 1.0f);
    EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Quit);
    EXPECT_EQ(steps[7].label, "step 8 (quit)");
    EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Drag);
    EXPECT_TRUE(steps[8].relative);
    EXPECT_EQ(steps[8].path, (std::vector<engine::Vector2>{{0, -90}, {40, 0}}));
    EXPECT_EQ(steps[8].seconds, 0.5);
    EXPECT_EQ(steps[8].hold, 1.0);
    EXPECT_EQ(steps[9].key, engine::Key::Return);
}

}  // namespace
}  // namespace app
