#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/Screen.h"

namespace app {

struct Options {
    bool headless = false;
    bool demo = false;  // the first level played headless by its own script, on a fresh data folder
    std::optional<double> maxSeconds;
    std::optional<std::string> dataDir;
    std::string contentDir;
    float frameTime = 1.0f / 60.0f;
    unsigned long long seed = 1;
    std::optional<std::string> script;    // a play script (headless or screenshot runs)
    std::vector<std::string> playLevels;  // levels played in turn by their own scripts, in one run
    std::optional<std::string> trace;     // where the run's trace goes
    std::optional<std::string> screenshot;          // a PNG of the window's last frame
    std::optional<std::string> componentReference;  // write the generated reference and exit
    bool validate = false;
    std::optional<std::string> level;  // start at this level of the level list
    bool checkLevels = false;          // play every level with and without its script
    bool checkFull = false;  // --check-levels searches every window in full, not only to the floor
    bool checkJson = false;  // --check-levels writes JSON for tools (and searches in full)
    std::optional<std::string> map;  // draw this level's map into `mapOut`
    std::optional<std::string> mapOut;
    bool listLevels = false;      // print the level list, one a line
    bool traceObjects = false;    // the trace also tells objects, events, triggers, positions
    bool stopAtLevelEnd = false;  // end the run when the level is won or lost (level checks)
    bool verbose = false;         // the diagnostic log lines on the console too
    int windowWidth = 540;        // the window's size in screen pixels, portrait by default
    int windowHeight = 960;
    bool windowSizeGiven = false;           // headless too, the screen then has this size
    engine::SafeAreaInsets safeArea;        // a phone's notch and corners, for tests and shots
    std::optional<std::string> frameTimes;  // each frame's wall milliseconds, one a line
    std::optional<std::string> publicUrl;   // the address Share offers, in place of the content's
    std::optional<std::string> record;      // write the sitting's recording here
    std::optional<std::string> replay;      // play a recording back
    bool replayAnyway = false;  // a replay from another build or content plays on past differences
    std::optional<std::string> toScript;  // write the recording's play script here (with --replay)
    bool help = false;
};

// The options of a command line, or why it is refused.
engine::Result<Options> ParseOptions(int argc, const char* const* argv,
                                     std::string defaultContentDir);
std::string UsageText();

}  // namespace app
