#pragma once

#include <optional>
#include <vector>

#include "app/levels/InputWindows.h"

namespace app {

// A level's place on the difficulty ramp, from its measured windows.
struct LevelRamp {
    double narrowestWindow = 0.0;              // seconds, over every input's time
    size_t windowStep = 0;                     // into the windows: the input it belongs to
    std::optional<double> narrowestAimWindow;  // pixels at 540 x 960, over every drag's axes
    std::optional<size_t> aimStep;
    std::optional<double> narrowestHoldWindow;  // seconds, over every drag's rest
    std::optional<size_t> holdStep;
    int inputs = 0;
    double seconds = 0.0;     // the race by its script
    double difficulty = 0.0;  // see TriesToWin
};

// How many tries a new player needs, on average, to win: each input is hit
// when the player's error falls inside its window, errors scattered normally
// about the window's middle (0.15 s in time and in the length of a hold,
// 5 pixels in a drag's reach along each axis), every input on its own.
double TriesToWin(const std::vector<StepWindows>& steps);

// Nothing to measure (no input) leaves the ramp with no inputs.
LevelRamp SummarizeRamp(const std::vector<StepWindows>& steps, double seconds);

}  // namespace app
