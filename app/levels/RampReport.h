#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/levels/InputWindows.h"
#include "app/levels/LevelRamp.h"

namespace app {

// One measured level, as the level check reports it.
struct RampRow {
    std::string level;
    std::string scriptFile;  // as the author knows it: "scripts/Level3.json"
    nlohmann::json script;
    std::vector<StepWindows> windows;
    LevelRamp ramp;
    bool full = false;  // every window searched in full, not only as far as the floor
};

RampRow MeasuredRow(std::string level, nlohmann::json script, std::vector<StepWindows> windows,
                    double seconds, bool full);

// A level's windows that cannot be found (no input, an input the race is won
// without) and a narrowest window below `floor` seconds, each naming the
// script's file and step.
std::vector<std::string> WindowFaults(const RampRow& row, double floor);

// The table's columns for the windows, and the lines under a level that say
// which inputs the narrowest windows belong to.
std::string RampHeader();
std::string RampColumns(const RampRow& row);
std::string RampDetails(const RampRow& row);

// The row for tools: seconds and pixels, null where the level has no drag.
nlohmann::json RampJson(const RampRow& row);

}  // namespace app
