#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// The offsets from a scripted value (a time, a drag's reach, a hold) that
// still win, an unbroken range containing 0.
struct WindowRange {
    double low = 0.0;
    double high = 0.0;
    bool lowOpen = false;  // still won where the search stopped looking that way
    bool highOpen = false;
    double Width() const { return high - low; }
};

// How far one race input of a script can vary, every other step as scripted.
struct StepWindows {
    size_t index = 0;  // into the script's steps
    bool drag = false;
    bool lands = true;  // the race is lost without it
    WindowRange time;   // seconds
    // Drags, when measured: the end of the path in screen pixels at 540 x 960
    // across and down, and the rest at the end in seconds.
    std::optional<WindowRange> aimX, aimY, hold;
};

// How far a search looks from the scripted value, its even step outwards and
// the gap to the first loss that it settles for.
struct SearchReach {
    double limit, grain, resolution;
};

// What to measure: every input's time, and drags' reach and hold when set.
struct WindowPlan {
    SearchReach time;
    std::optional<SearchReach> aim;   // pixels at 540 x 960
    std::optional<SearchReach> hold;  // seconds
};

// Every window in full, wide enough for the easiest level's inputs.
WindowPlan FullPlan();
// Only as far as `floor` seconds either way in time: enough to tell every
// window narrower than the floor, and its width, at a fraction of the plays.
WindowPlan QuickPlan(double floor);

struct WindowTrial {
    size_t level;
    nlohmann::json script;
};
// Plays the trials, true for each one won.
using TrialPlayer = std::function<std::vector<bool>(const std::vector<WindowTrial>&)>;

// Every race input's windows for each script (null: a level not measured),
// by search: outwards from the scripted value in even steps while it wins,
// then halving the gap to the first loss; and whether the race is lost
// without the input. All the searches of all levels advance together, so
// each round is one batch of trials.
std::vector<std::vector<StepWindows>> MeasureWindows(const std::vector<nlohmann::json>& scripts,
                                                     const WindowPlan& plan,
                                                     const TrialPlayer& play);

}  // namespace app
