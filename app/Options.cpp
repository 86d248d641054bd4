/*
 * Turns a command line into an Options value, or into a sentence that says why it is refused.
 * ParseOptions reads the arguments from left to right and hands numbers, sizes and lists to small
 * parsers that answer only yes or no, so the wording of an error stays with the caller. Once the
 * arguments are read, it checks which options may stand together, ending with ToolConflict and
 * ReplayConflict. The first error found is the one returned. No file is opened here: paths and
 * level names are passed on as they were typed.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace app {
namespace {

#ifdef __EMSCRIPTEN__
// The page is the window in the browser, so this lifts the demand for --headless that ParseOptions
// otherwise makes of --script and --play-levels.
constexpr bool kScriptsInWindow = true;
#else
constexpr bool kScriptsInWindow = false;
#endif

// Both have the type ParseWholeNumber gives, so a value is compared before it is narrowed to int.
// The upper bound also limits the --safe-area insets. The error texts in ParseOptions spell out 64
// and 8192 and have to change along with these.
constexpr unsigned long long kMinWindowSide = 64, kMaxWindowSide = 8192;

// The whole text must be one finite number. strtod leaves `end` at the first character it could
// not use, so "1.5s" stops at the "s" and is refused. "inf", "nan" and an overflow such as "1e999"
// parse to the end but fail isfinite. `out` is written even when the answer is false.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

// Digits only: strtoull alone takes "-1" as 2^64-1 and an overflow as its largest value.
bool ParseWholeNumber(const std::string& text, unsigned long long& out) {
    // all_of is true for an empty range, so empty text needs its own test. The lambda takes
    // unsigned char because isdigit is undefined for negative char values.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    // strtoull sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would refuse a good number. 18446744073709551615 passes, and one more is
    // refused.
    errno = 0;
    out = std::strtoull(text.c_str(), nullptr, 10);
    return errno != ERANGE;
}

// "WxH" with both sides within what a window can be.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first "x": "540x960" gives "540" and "960". In "540x960x2" the second part is
    // "960x2", which the digits test refuses, as it does a missing side such as "540x".
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!ParseWholeNumber(text.substr(0, x), w) || !ParseWholeNumber(text.substr(x + 1), h))
        return false;
    if (w < kMinWindowSide || w > kMaxWindowSide || h < kMinWindowSide || h > kMaxWindowSide)
        return false;
    // The caller's size is written only here, after both sides have passed, so refused text leaves
    // the old size whole. The range check above keeps the casts to int exact.
    width = int(w);
    height = int(h);
    return true;
}

// "TOP,RIGHT,BOTTOM,LEFT": four whole numbers of pixels, each at most a window's side.
bool ParseSafeArea(const std::string& text, engine::SafeAreaInsets& insets) {
    unsigned long long values[4] = {};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three fields end at a comma and the fourth takes all the rest. With "1,2,3"
        // the search for the third comma fails. With "1,2,3,4,5" the last field is "4,5", and its
        // comma is not a digit. "1,2,3," leaves an empty last field, which is refused too.
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        if (!ParseWholeNumber(text.substr(start, comma - start), values[i]) ||
            values[i] > kMaxWindowSide)
            return false;
        start = comma + 1;
    }
    // Order matters: the values go in as top, right, bottom, left, following the order on the
    // command line. They are gathered in an array first, so `insets` stays as it was when a field
    // is refused.
    insets = {int(values[0]), int(values[1]), int(values[2]), int(values[3])};
    return true;
}

// "Level3,Level7": each name of the list, none of them empty.
bool ParseLevelNames(const std::string& text, std::vector<std::string>& names) {
    // A repeated option replaces the earlier list instead of adding to it.
    names.clear();
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        names.push_back(text.substr(start, comma - start));
    // The text after the last comma is a name too, and the whole text is when there is no comma.
    // So "A," ends in an empty name and is refused, and so is "". An accepted list therefore holds
    // at least one name, which lets ParseOptions read an empty vector as "not given".
    names.push_back(text.substr(start));
    return std::none_of(names.begin(), names.end(), [](const auto& name) { return name.empty(); });
}

// Shorter frames would make a run practically endless (and round to 0 as a float).
constexpr double kMinFrameTime = 0.0001;

// Each tool makes a whole run of its own: two of them, or a tool and a way to play, would leave
// one of them silently undone. Empty when there is no conflict.
std::string ToolConflict(const Options& options) {
    // Both lists fill in the order of the lines below, not in that of the command line, and the
    // message names the first entries. An option that makes a whole run, or one that sets how a
    // run is played, needs a line here to be checked against the others.
    std::vector<const char*> tools, plays;
    if (options.validate) tools.push_back("--validate");
    if (options.checkLevels) tools.push_back("--check-levels");
    if (options.map) tools.push_back("--map");
    if (options.listLevels) tools.push_back("--list-levels");
    if (options.componentReference) tools.push_back("--component-reference");
    if (options.script) plays.push_back("--script");
    if (!options.playLevels.empty()) plays.push_back("--play-levels");
    if (options.screenshot) plays.push_back("--screenshot");
    if (options.level) plays.push_back("--level");
    if (options.demo) plays.push_back("--demo");
    if (options.trace) plays.push_back("--trace");
    if (options.frameTimes) plays.push_back("--frame-times");
    if (options.record) plays.push_back("--record");
    if (options.replay) plays.push_back("--replay");
    // Two tools are told of before a tool with a way to play. "--map A --out a.png --validate
    // --trace t" is answered with "--validate and --map are separate runs", and the trace goes
    // unmentioned.
    if (tools.size() > 1)
        return std::string(tools[0]) + " and " + tools[1] + " are separate runs: give one of them";
    if (!tools.empty() && !plays.empty())
        return std::string(tools[0]) + " makes a run of its own: no " + plays[0] + " with it";
    return {};
}

// A replay starts as its recording started; a recording takes the input a person gives.
std::string ReplayConflict(const Options& options) {
    // These two only change what a replay does, so they mean nothing alone. This has to be tested
    // before the early return for runs without a replay. When both are given, the message names
    // --to-script.
    if ((options.replayAnyway || options.toScript) && !options.replay)
        return std::string(options.toScript ? "--to-script" : "--replay-anyway") +
               " goes with --replay";
    // Recording together with --replay passes: the replay is then recorded again.
    if (options.record && (options.script || !options.playLevels.empty()))
        return "--record keeps a person's input: a play script's is not recorded";
    if (!options.replay) return {};
    std::vector<const char*> refused;
    // What a recording already settles cannot be given again: the level, the data folder and the
    // source of the input. Only the first option refused is named.
    if (options.script) refused.push_back("--script");
    if (!options.playLevels.empty()) refused.push_back("--play-levels");
    if (options.level) refused.push_back("--level");
    if (options.demo) refused.push_back("--demo");
    if (options.dataDir) refused.push_back("--data-dir");
    // Tested before the refused list, so "--replay r --to-script s --headless --level A" is told
    // about --headless first.
    if (options.toScript && (options.headless || options.screenshot || options.trace))
        return "--to-script writes the script and plays nothing: no --headless, --screenshot or "
               "--trace with it";
    if (!refused.empty())
        return std::string("--replay starts where its recording started: no ") + refused[0] +
               " with it";
    return {};
}

}  // namespace

// Written by hand, apart from the parser: a new option needs its lines here as well as its branch
// in ParseOptions. The defaults quoted, such as 1/60 and 540x960, repeat the initial values in
// Options and have to follow them.
std::string UsageText() {
    return "usage: parcel-dash [options]\n"
           "  --headless             run without a window, with a fixed frame time\n"
           "  --demo                 play the first level headless with its own play script,\n"
           "                         on a fresh data folder, and tell how the race went\n"
           "  --max-seconds N        quit after N seconds of game time (progress is saved)\n"
           "  --data-dir DIR         where the progress is kept (default: XDG data home)\n"
           "  --content DIR          play another content folder\n"
           "  --frame-time S         the fixed frame time of headless runs (default 1/60)\n"
           "  --seed N               the seed of the random source (default 1)\n"
           "  --script FILE          play a play script (see docs/automation.md); needs "
           "--headless or --screenshot\n"
           "  --play-levels A,B      play these levels in turn in one run, each loaded from\n"
           "                         saved progress and played by its own script; needs\n"
           "                         --headless\n"
           "  --trace FILE           write the run's trace as JSON lines\n"
           "  --screenshot FILE      write the last frame as PNG (windowed, fixed frame time)\n"
           "  --validate             load every scene and template, print every content error\n"
           "  --level NAME           start at this level (the save in --data-dir is set to it;\n"
           "                         without --data-dir a fresh temporary one is used)\n"
           "  --check-levels         play every level headless with its script and without\n"
           "                         input, measure each input's window, and print how each\n"
           "                         went (exit 1 on a fault)\n"
           "  --full                 with --check-levels: search every window in full (aim and\n"
           "                         hold too) and rate each level's difficulty; without it the\n"
           "                         times are searched only as far as the level list's floor\n"
           "  --json                 with --check-levels: the full measure as JSON, for tools\n"
           "  --map LEVEL --out FILE.png  draw a top-down map of a level\n"
           "  --list-levels          print the level list, one level a line\n"
           "  --trace-detail objects  the trace also tells objects made and destroyed, the\n"
           "                         game's events, animator triggers, and where runners and\n"
           "                         stacked boxes are every half second\n"
           "  --verbose              show the game's diagnostic log lines on the console\n"
           "  --window-size WxH      the window's size in pixels (default 540x960); headless,\n"
           "                         the screen's (default 1080x1920)\n"
           "  --safe-area T,R,B,L    pixels at the screen's top, right, bottom and left edges\n"
           "                         that a phone's notch or corners cover: the controls stay\n"
           "                         inside (default none; the browser takes the phone's own)\n"
           "  --frame-times FILE     write each frame's wall time in ms, one a line\n"
           "                         (\"load\" after it when the frame loaded a scene)\n"
           "  --public-url URL       the address Share offers (the browser's page passes its own)\n"
           "  --record FILE          write the sitting as a recording (see docs/automation.md);\n"
           "                         with --replay, the replay recorded again by this build\n"
           "  --replay FILE          play a recording back on a temporary data folder, stopping\n"
           "                         where the game first differs from it (with --headless,\n"
           "                         --screenshot, --trace, or in a window)\n"
           "  --replay-anyway        with --replay: play a recording from another build, other\n"
           "                         content or cut short, telling every difference, to its end\n"
           "  --to-script OUT        with --replay: write the play script of its taps and drags\n"
           "  --component-reference FILE  write the component reference (Markdown)\n";
}

// Works in two passes: the loop fills `options` one argument at a time, then the checks after it
// look at the combination, so the order of options on the command line does not matter to them.
// With no arguments the result is the defaults and the given content folder. When an option is
// repeated, the last value stands.
engine::Result<Options> ParseOptions(int argc, const char* const* argv,
                                     std::string defaultContentDir) {
    Options options;
    std::string error;
    options.contentDir = std::move(defaultContentDir);
    // argv[0] is the program's name, so reading starts at 1. A `break` in any branch below leaves
    // this loop with `error` set, and the arguments after it are not read.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the option and moves `i` on to it, so the loop does not read it
        // again as an option. It is taken as it stands, dashes and all: "--max-seconds -5" reaches
        // ParseNumber as "-5" and gets that option's own message.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        double number = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--validate") {
            options.validate = true;
        } else if (arg == "--check-levels") {
            options.checkLevels = true;
        } else if (arg == "--json") {
            options.checkJson = true;
        } else if (arg == "--full") {
            options.checkFull = true;
        } else if (arg == "--trace-detail") {
            if (!value(text)) break;
            // A value is asked for although only one is known, so that a misspelt detail is
            // refused by name.
            if (text != "objects") {
                error = "--trace-detail knows only 'objects', got '" + text + "'";
                break;
            }
            options.traceObjects = true;
        } else if (arg == "--list-levels") {
            options.listLevels = true;
        } else if (arg == "--map") {
            if (!value(text)) break;
            options.map = text;
        } else if (arg == "--out") {
            if (!value(text)) break;
            options.mapOut = text;
        } else if (arg == "--level") {
            if (!value(text)) break;
            options.level = text;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--window-size") {
            if (!value(text)) break;
            if (!ParseWindowSize(text, options.windowWidth, options.windowHeight)) {
                error = "--window-size needs WIDTHxHEIGHT, each 64 to 8192, got '" + text + "'";
                break;
            }
            // The default size stays in place when the option is missing, so the numbers alone
            // cannot tell whether they were asked for. This flag does.
            options.windowSizeGiven = true;
        } else if (arg == "--safe-area") {
            if (!value(text)) break;
            if (!ParseSafeArea(text, options.safeArea)) {
                error = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, each 0 to 8192, got '" +
                        text + "'";
                break;
            }
        } else if (arg == "--frame-times") {
            if (!value(text)) break;
            options.frameTimes = text;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted: parsing goes on, so a bad option next to --help is still refused.
            options.help = true;
        } else if (arg == "--max-seconds") {
            if (!value(text)) break;
            // Zero passes, and counts as a given limit in the checks below, because they ask
            // whether the optional holds a value and not what it is.
            if (!ParseNumber(text, number) || number < 0) {
                error = "--max-seconds needs a number of seconds, got '" + text + "'";
                break;
            }
            options.maxSeconds = number;
        } else if (arg == "--frame-time") {
            if (!value(text)) break;
            // The range is tested on the double, before the value is rounded to float. The message
            // repeats the bounds and has to follow kMinFrameTime.
            if (!ParseNumber(text, number) || number < kMinFrameTime || number > 1) {
                error = "--frame-time needs seconds in [0.0001, 1], got '" + text + "'";
                break;
            }
            options.frameTime = float(number);
        } else if (arg == "--seed") {
            if (!value(text)) break;
            if (!ParseWholeNumber(text, options.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + text +
                        "'";
                break;
            }
        } else if (arg == "--data-dir") {
            if (!value(text)) break;
            if (text.empty()) {
                error = "--data-dir needs a folder, got ''";
                break;
            }
            options.dataDir = text;
        } else if (arg == "--content") {
            if (!value(options.contentDir)) break;
        } else if (arg == "--script") {
            if (!value(text)) break;
            options.script = text;
        } else if (arg == "--play-levels") {
            if (!value(text)) break;
            if (!ParseLevelNames(text, options.playLevels)) {
                error = "--play-levels needs level names separated by commas, got '" + text + "'";
                break;
            }
        } else if (arg == "--screenshot") {
            if (!value(text)) break;
            options.screenshot = text;
        } else if (arg == "--trace") {
            if (!value(text)) break;
            options.trace = text;
        } else if (arg == "--public-url") {
            if (!value(text)) break;
            if (!text.starts_with("https://") && !text.starts_with("http://")) {
                error = "--public-url needs an http or https address, got '" + text + "'";
                break;
            }
            options.publicUrl = text;
        } else if (arg == "--record") {
            if (!value(text)) break;
            options.record = text;
        } else if (arg == "--replay") {
            if (!value(text)) break;
            options.replay = text;
        } else if (arg == "--replay-anyway") {
            options.replayAnyway = true;
        } else if (arg == "--to-script") {
            if (!value(text)) break;
            options.toScript = text;
        } else if (arg == "--component-reference") {
            if (!value(text)) break;
            options.componentReference = text;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            break;
        }
    }
    // Every check from here on first asks whether `error` is empty. That keeps the first message,
    // and it also keeps the checks from judging options that are only half filled because the loop
    // stopped early.
    if (error.empty() && options.demo && (options.script || options.screenshot))
        error = "--demo plays its own script headless: no --script or --screenshot with it";
    if (error.empty() && !options.playLevels.empty() &&
        (options.script || options.level || options.demo || options.screenshot))
        error =
            "--play-levels plays each level by its own script: no --script, --level, --demo or "
            "--screenshot with it";
    // In the browser the page itself is the window a script plays in, to the script's end.
    if (error.empty() && options.script && !options.headless && !options.screenshot &&
        !kScriptsInWindow)
        error = "--script needs --headless or --screenshot";
    if (error.empty() && !options.playLevels.empty() && !options.headless && !kScriptsInWindow)
        error = "--play-levels needs --headless";
    // The picture is of the frame that reaches --max-seconds, so without a limit no frame would be
    // due for it.
    if (error.empty() && options.screenshot && (options.headless || !options.maxSeconds))
        error = "--screenshot needs a window (no --headless) and --max-seconds";
    // True when exactly one of the two is given; both or neither pass.
    if (error.empty() && options.map.has_value() != options.mapOut.has_value())
        error = "--map LEVEL and --out FILE.png go together";
    if (error.empty() && options.traceObjects && !options.trace)
        error = "--trace-detail needs --trace";
    if (error.empty() && (options.checkJson || options.checkFull) && !options.checkLevels)
        error = std::string(options.checkJson ? "--json" : "--full") + " goes with --check-levels";
    // ToolConflict would refuse these pairs as well; coming first, this gives the reason that fits
    // --check-levels. Its other conflicts, such as --trace, are left to ToolConflict.
    if (error.empty() && options.checkLevels &&
        (options.script || options.screenshot || options.level || options.demo))
        error =
            "--check-levels plays every level by its own script: no --script, "
            "--screenshot, --level or --demo with it";
    // ReplayConflict runs only when ToolConflict has returned an empty string, so a tool given
    // with --replay is reported as a tool's conflict.
    if (error.empty()) error = ToolConflict(options);
    if (error.empty()) error = ReplayConflict(options);
    if (!error.empty()) return engine::Fail(error);
    return options;
}

}  // namespace app
