#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One try of a level as its trace tells it: every line from the try's LevelStarted to its
// outcome (or to the end of the trace), without the game time and with the frame counted from
// LevelStarted, so that tries played at different moments of a sitting, or in different
// processes, compare line for line.
struct LevelTry {
    std::string level;
    std::vector<std::string> lines;
};

// The tries in a trace, in the order they were played.
std::vector<LevelTry> LevelTries(const std::vector<nlohmann::json>& trace);

// Where two tries first differ, as "line N: <first> | <second>" ("(none)" for a missing line);
// empty when they are the same.
std::string FirstDifference(const LevelTry& first, const LevelTry& second);

}  // namespace app
