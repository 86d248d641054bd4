/*
 * Turns the measured windows of a script's inputs into a chance of winning, the expected number of
 * tries, and the narrowest window of each kind with the step it belongs to.
 */
#include "app/levels/LevelRamp.h"

#include <cmath>

namespace app {
namespace {

constexpr double kTimeScatter = 0.15;  // seconds
constexpr double kAimScatter = 5.0;    // pixels at 540 x 960

// The chance that an error scattered normally by `scatter` lands within a
// window of `width` centred on it.
double Hit(double width, double scatter) {
    // A window of 0.3 s with a scatter of 0.15 s reaches one scatter to each side: erf(0.707),
    // about 0.68.
    return std::erf(width / (2.0 * std::sqrt(2.0) * scatter));
}

// An input without this window asks nothing of the player, so its factor is 1.
double Hit(const std::optional<WindowRange>& range, double scatter) {
    return range ? Hit(range->Width(), scatter) : 1.0;
}

double InputHit(const StepWindows& step) {
    return Hit(step.time.Width(), kTimeScatter) * Hit(step.aimX, kAimScatter) *
           Hit(step.aimY, kAimScatter) * Hit(step.hold, kTimeScatter);
}

void Narrower(std::optional<double>& narrowest, std::optional<size_t>& at,
              const std::optional<WindowRange>& range, size_t step) {
    // Strictly narrower, so on a tie the earlier step stays.
    if (range && (!narrowest || range->Width() < *narrowest)) {
        narrowest = range->Width();
        at = step;
    }
}

}  // namespace

double TriesToWin(const std::vector<StepWindows>& steps) {
    double win = 1.0;
    for (const StepWindows& step : steps) win *= InputHit(step);
    // A window of no width makes the product 0, and the tries infinite; no inputs give 1.
    return win > 0.0 ? 1.0 / win : INFINITY;
}

LevelRamp SummarizeRamp(const std::vector<StepWindows>& steps, double seconds) {
    LevelRamp ramp;
    ramp.inputs = int(steps.size());
    ramp.seconds = seconds;
    ramp.difficulty = TriesToWin(steps);
    std::optional<double> window;
    std::optional<size_t> windowStep;
    for (size_t i = 0; i < steps.size(); ++i) {
        Narrower(window, windowStep, steps[i].time, i);
        Narrower(ramp.narrowestAimWindow, ramp.aimStep, steps[i].aimX, i);
        Narrower(ramp.narrowestAimWindow, ramp.aimStep, steps[i].aimY, i);
        Narrower(ramp.narrowestHoldWindow, ramp.holdStep, steps[i].hold, i);
    }
    // The defaults apply only when there were no steps.
    ramp.narrowestWindow = window.value_or(0.0);
    ramp.windowStep = windowStep.value_or(0);
    return ramp;
}

}  // namespace app
