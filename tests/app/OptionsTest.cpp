/*
 * Checks the command-line parser from both sides: a table of command lines that must be refused
 * with an exact message, and one long command line whose values must all arrive in Options. Both
 * go through Parse, which puts a program name in front and hands ParseOptions a count and an
 * array, as main would get them. The table feeds a parameterized suite, so a new refusal is a new
 * row and needs no new test body.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"
#include "tests/CaseName.h"

namespace app {
namespace {

// Takes the vector by value, so the insertion changes a copy and the const test parameter stays as
// it is. {"--fast"} becomes a count of 2 with parcel-dash and --fast.
engine::Result<Options> Parse(std::vector<const char*> args) {
    // By convention argv[0] is the program's name; without it the first real argument would stand
    // in that place.
    args.insert(args.begin(), "parcel-dash");
    // The array of pointers ends with this call, but the strings are literals and outlive it.
    // Unlike main's argv, the array has no closing null pointer: the count marks its end.
    return ParseOptions(int(args.size()), args.data(), "content");
}

struct BadCommandLine {
    std::vector<const char*> args;
    // The complete message. Where a value is wrong it is quoted as typed, so 12x must come back as
    // '12x'.
    const char* error;
};

class OptionErrors : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(OptionErrors, AreRefusedWithTheReason) {
    // Compares the whole message, so rewording one in the parser means changing its row here.
    EXPECT_EQ(Parse(GetParam().args).Error(), GetParam().error);
}

// The rows go from single bad values to options that do not fit together. Limits are tried from
// just outside: 18446744073709551616 is one more than 64 unsigned bits hold, and 32x960 fails on
// its width alone, 32 being under 64. Lists fail when short (three insets) and when long (five).
// Some rows break two rules and so pin which one is told: "--trace-detail all" also lacks --trace,
// yet the message is about the value 'all'. The error text is handed to the namer, and gtest needs
// distinct names within a suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionErrors,
    ::testing::Values(
        BadCommandLine{{"--max-seconds"}, "--max-seconds needs a value"},
        BadCommandLine{{"--max-seconds", "-1"},
                       "--max-seconds needs a number of seconds, got '-1'"},
        BadCommandLine{{"--frame-time", "2"}, "--frame-time needs seconds in [0.0001, 1], got '2'"},
        // 1e-50 rounds to 0 as a float; 1e-30 would never end
        BadCommandLine{{"--frame-time", "1e-50"},
                       "--frame-time needs seconds in [0.0001, 1], got '1e-50'"},
        BadCommandLine{{"--frame-time", "1e-30"},
                       "--frame-time needs seconds in [0.0001, 1], got '1e-30'"},
        BadCommandLine{{"--seed", "12x"},
                       "--seed needs a whole number from 0 to 18446744073709551615, got '12x'"},
        BadCommandLine{{"--seed", "-1"},
                       "--seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
        BadCommandLine{{"--seed", "18446744073709551616"},
                       "--seed needs a whole number from 0 to 18446744073709551615, got "
                       "'18446744073709551616'"},
        BadCommandLine{{"--data-dir", ""}, "--data-dir needs a folder, got ''"},
        BadCommandLine{{"--window-size", "540"},
                       "--window-size needs WIDTHxHEIGHT, each 64 to 8192, got '540'"},
        BadCommandLine{{"--window-size", "32x960"},
                       "--window-size needs WIDTHxHEIGHT, each 64 to 8192, got '32x960'"},
        BadCommandLine{{"--window-size", "540x-960"},
                       "--window-size needs WIDTHxHEIGHT, each 64 to 8192, got '540x-960'"},
        BadCommandLine{{"--safe-area", "40,0,30"},
                       "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, each 0 to 8192, got "
                       "'40,0,30'"},
        BadCommandLine{{"--safe-area", "40,0,30,-1"},
                       "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, each 0 to 8192, got "
                       "'40,0,30,-1'"},
        BadCommandLine{{"--safe-area", "40,0,30,0,9"},
                       "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, each 0 to 8192, got "
                       "'40,0,30,0,9'"},
        BadCommandLine{{"--fast"}, "unknown option '--fast'"},
        BadCommandLine{{"--public-url", "javascript:alert(1)"},
                       "--public-url needs an http or https address, got 'javascript:alert(1)'"},
        // Each tool is a run of its own: nothing is silently left undone.
        BadCommandLine{{"--validate", "--check-levels"},
                       "--validate and --check-levels are separate runs: give one of them"},
        BadCommandLine{{"--validate", "--map", "Level1", "--out", "m.png"},
                       "--validate and --map are separate runs: give one of them"},
        BadCommandLine{{"--list-levels", "--level", "Level99"},
                       "--list-levels makes a run of its own: no --level with it"},
        BadCommandLine{{"--map", "Level1", "--out", "m.png", "--headless", "--script", "a.json"},
                       "--map makes a run of its own: no --script with it"},
        BadCommandLine{{"--script", "a.json"}, "--script needs --headless or --screenshot"},
        BadCommandLine{{"--headless", "--play-levels", "Level2,,Level3"},
                       "--play-levels needs level names separated by commas, got 'Level2,,Level3'"},
        BadCommandLine{{"--headless", "--play-levels", "Level2", "--level", "Level3"},
                       "--play-levels plays each level by its own script: no --script, --level, "
                       "--demo or --screenshot with it"},
        BadCommandLine{{"--play-levels", "Level2"}, "--play-levels needs --headless"},
        BadCommandLine{{"--screenshot", "a.png"},
                       "--screenshot needs a window (no --headless) and --max-seconds"},
        BadCommandLine{{"--demo", "--script", "a.json", "--headless"},
                       "--demo plays its own script headless: no --script or --screenshot with it"},
        BadCommandLine{{"--map", "Level1"}, "--map LEVEL and --out FILE.png go together"},
        BadCommandLine{{"--trace-detail", "objects"}, "--trace-detail needs --trace"},
        BadCommandLine{{"--trace-detail", "all"}, "--trace-detail knows only 'objects', got 'all'"},
        BadCommandLine{{"--full"}, "--full goes with --check-levels"},
        BadCommandLine{{"--headless", "--json"}, "--json goes with --check-levels"},
        BadCommandLine{{"--check-levels", "--level", "Level2"},
                       "--check-levels plays every level by its own script: no --script, "
                       "--screenshot, --level or --demo with it"},
        BadCommandLine{{"--replay", "r.jsonl", "--data-dir", "/home/me/saves"},
                       "--replay starts where its recording started: no --data-dir with it"},
        BadCommandLine{{"--record", "r.jsonl", "--headless", "--script", "a.json"},
                       "--record keeps a person's input: a play script's is not recorded"},
        BadCommandLine{{"--to-script", "a.json"}, "--to-script goes with --replay"},
        BadCommandLine{{"--replay", "r.jsonl", "--to-script", "a.json", "--headless"},
                       "--to-script writes the script and plays nothing: no --headless, "
                       "--screenshot or --trace with it"}),
    cases::NamedBy([](const BadCommandLine& c) { return std::string(c.error); }));

TEST(Options, ReadEveryValue) {
    // These options must also be allowed together: without --headless, --script would be refused,
    // as the table above shows.
    const engine::Result<Options> parsed = Parse({"--headless",
                                                  "--script",
                                                  "s.json",
                                                  "--trace",
                                                  "t.jsonl",
                                                  "--data-dir",
                                                  "d",
                                                  "--content",
                                                  "c",
                                                  "--frame-time",
                                                  "0.02",
                                                  "--seed",
                                                  "9",
                                                  "--max-seconds",
                                                  "5",
                                                  "--verbose",
                                                  "--window-size",
                                                  "1080x1920",
                                                  "--safe-area",
                                                  "44,0,34,12",
                                                  "--frame-times",
                                                  "f.txt",
                                                  "--public-url",
                                                  "https://games.test/dash/"});
    // ASSERT, not EXPECT: a refusal prints its reason and ends the test before *parsed is read.
    ASSERT_EQ(parsed.Error(), "");
    const Options& options = *parsed;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(*options.script, "s.json");
    EXPECT_EQ(*options.trace, "t.jsonl");
    EXPECT_EQ(*options.dataDir, "d");
    // Parse passes "content" as the third argument, so "c" shows that --content takes its place.
    EXPECT_EQ(options.contentDir, "c");
    // 0.02 has no exact binary form, so this allows the few units in the last place that
    // EXPECT_FLOAT_EQ grants. The 5.0 below is exact and can be compared with plain equality.
    EXPECT_FLOAT_EQ(options.frameTime, 0.02f);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(*options.maxSeconds, 5.0);
    EXPECT_TRUE(options.verbose);
    // Two different numbers, so that width and height swapped would fail.
    EXPECT_EQ(options.windowWidth, 1080);
    EXPECT_EQ(options.windowHeight, 1920);
    // The option's order is top, right, bottom, left: 44 top, 0 right, 34 bottom, 12 left. With
    // four different values, two sides exchanged would show.
    EXPECT_EQ(options.safeArea, (engine::SafeAreaInsets{44, 0, 34, 12}));
    // Differs from --frame-time by one letter; giving both in one command line shows that neither
    // takes the other's value.
    EXPECT_EQ(*options.frameTimes, "f.txt");
    EXPECT_EQ(*options.publicUrl, "https://games.test/dash/");
}

}  // namespace
}  // namespace app
