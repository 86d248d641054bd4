#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace app {

// One step of a play script. See docs/automation.md for the format.
struct ScriptStep {
    enum class Kind { Wait, WaitUntil, Tap, Press, Release, Drag, Stick, Key, LoadLevel, Quit };
    Kind kind = Kind::Wait;
    int number = 0;        // 1-based, for errors
    std::string label;     // "step 3 (tap)"
    double seconds = 0.0;  // wait: the time; waitUntil: the time-out; drag: the move's time
    // waitUntil: exactly one of these
    std::optional<std::string> levelState;
    std::optional<std::string> logLine;  // a line that contains this text
    std::optional<std::string> objectPath;
    // tap / press: a screen point, or an object to find on screen
    std::optional<engine::Vector2> at;
    std::optional<std::string> object;
    bool usePointer = false;  // press/tap/drag with the mouse instead of a finger
    // drag: where the finger goes after the press, in order; with `relative`
    // these are offsets from the press point in reference pixels (a 1080 x 1920
    // screen's pixels, scaled like the UI on other screens).
    std::vector<engine::Vector2> path;
    bool relative = false;
    double hold = 0.0;      // drag: how long the finger rests at the end before lifting
    engine::Vector2 stick;  // stick: the left stick's value
    engine::Key key = engine::Key::Escape;  // key: the key pressed
    std::string level;                      // loadLevel: the level of the level list
};

struct PlayScript {
    std::string file;  // for errors
    std::vector<ScriptStep> steps;
};

// The script, or why it is refused ("play.json: step 2 (wait): ...").
engine::Result<PlayScript> ReadPlayScript(const std::string& file);
// Where a level's own play script lives: scripts/LEVEL.json in the content folder.
std::string LevelScriptPath(const std::string& contentDir, const std::string& levelScene);
engine::Result<PlayScript> ParsePlayScript(const std::string& text, const std::string& file);
// A sitting: each level loaded in turn from saved progress, as the game loads it at launch, and
// played by its own script to that script's end, in one run; the run quits after the last.
engine::Result<PlayScript> SittingScript(const std::string& contentDir,
                                         const std::vector<std::string>& levels);

}  // namespace app
