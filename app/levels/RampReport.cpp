/*
 * Turns the measured input windows of a level into fault messages, table columns, detail lines and
 * JSON. MeasuredRow builds the row the others read, and fills in its ramp from the windows. Two
 * kinds of index meet here: the ramp's step fields are positions in row.windows, while the index
 * inside a window is a position in the script. A row without windows is dealt with before its
 * narrowest window is looked up.
 */
#include "app/levels/RampReport.h"

#include <cmath>
#include <cstdio>

#include "app/automation/PlayScript.h"

namespace app {
namespace {

using Json = nlohmann::json;

// "step 7 (tap) FillTarget0", numbered as in the author's file.
std::string StepName(const Json& script, size_t index) {
    // The label comes from the parsed script, so the script is parsed again on each call. It must
    // parse, and index must be one of its steps, counted from zero.
    const PlayScript parsed = ParsePlayScript(script.dump(), "").Value();
    const ScriptStep& step = parsed.steps[index];
    return step.label + (step.object ? " " + *step.object : "");
}

// A format with one placeholder ignores b. Text beyond 63 characters is cut off.
std::string Format(const char* format, double a, double b = 0.0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// "-0.12..+0.30 s"; an end the search did not reach is marked "...".
std::string RangeText(const WindowRange& range, const char* unit, const char* number) {
    // The number argument is itself a printf format, which lets seconds and pixels share this
    // code. With "%+.2f", a range of -0.12 to 0.3 that is open above reads "-0.12..+0.30... s".
    const std::string low = Format(number, range.low), high = Format(number, range.high);
    return (range.lowOpen ? "..." : "") + low + ".." + high + (range.highOpen ? "..." : "") + " " +
           unit;
}

// To `digits` decimals, so that the JSON shows the short form.
double Rounded(double value, int digits) {
    // With three digits, 0.12345 becomes 123.45, then 123, then 0.123.
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

Json RangeJson(const WindowRange& range, int digits) {
    // The two flags stand in the order low, high, and true means the search stopped on that side
    // before it found an end.
    return {{"from", Rounded(range.low, digits)},
            {"to", Rounded(range.high, digits)},
            {"searchedBeyond", Json{range.lowOpen, range.highOpen}}};
}

}  // namespace

RampRow MeasuredRow(std::string level, Json script, std::vector<StepWindows> windows,
                    double seconds, bool full) {
    // The level is used twice here, so it is copied; the script and the windows are moved.
    RampRow row{level, "scripts/" + level + ".json", std::move(script), std::move(windows), {},
                full};
    // Reads the windows from the row because the parameter has already been moved from.
    row.ramp = SummarizeRamp(row.windows, seconds);
    return row;
}

std::vector<std::string> WindowFaults(const RampRow& row, double floor) {
    std::vector<std::string> faults;
    const std::string where = row.level + ": " + row.scriptFile;
    // Returns early because the lookup of the narrowest window below needs at least one entry.
    if (row.windows.empty()) {
        faults.push_back(where + " has no input after the level starts: no window to measure");
        return faults;
    }
    for (const StepWindows& step : row.windows)
        if (!step.lands)
            faults.push_back(where + " " + StepName(row.script, step.index) +
                             " never lands: the race is won without it");
    const StepWindows& narrowest = row.windows[row.ramp.windowStep];
    // A window exactly as long as the floor passes.
    if (row.ramp.narrowestWindow < floor)
        faults.push_back(where + " " + StepName(row.script, narrowest.index) + ": its window is " +
                         Format("%.2f s", row.ramp.narrowestWindow) + " (" +
                         RangeText(narrowest.time, "s", "%+.2f") + "), below the floor of " +
                         Format("%.2f s", floor));
    return faults;
}

std::string RampHeader() {
    char text[80];
    // The widths 8, 7, 7, 6 and 10 must match those in RampColumns, or the headings no longer
    // stand over their columns.
    std::snprintf(text, sizeof text, "%8s %7s %7s %6s %10s", "window", "aim", "hold", "inputs",
                  "difficulty");
    return text;
}

std::string RampColumns(const RampRow& row) {
    const LevelRamp& ramp = row.ramp;
    const std::string aim =
        ramp.narrowestAimWindow ? Format("%.0f px", *ramp.narrowestAimWindow) : "-";
    const std::string hold =
        ramp.narrowestHoldWindow ? Format("%.2f s", *ramp.narrowestHoldWindow) : "-";
    const StepWindows* narrowest = row.windows.empty() ? nullptr : &row.windows[ramp.windowStep];
    // An open end means the real window reaches further than was searched, so the figure is a
    // lower bound and is shown as ">0.60 s".
    const bool atLeast = narrowest && (narrowest->time.lowOpen || narrowest->time.highOpen);
    const std::string window =
        narrowest ? Format(atLeast ? ">%.2f s" : "%.2f s", ramp.narrowestWindow) : "-";
    // Without a full search the windows are known only as far as the floor, so a dash takes the
    // place of the difficulty.
    const std::string difficulty = row.full ? Format("%.2f", ramp.difficulty) : "-";
    char text[80];
    std::snprintf(text, sizeof text, "%8s %7s %7s %6d %10s", window.c_str(), aim.c_str(),
                  hold.c_str(), ramp.inputs, difficulty.c_str());
    return text;
}

std::string RampDetails(const RampRow& row) {
    if (row.windows.empty()) return "";
    const LevelRamp& ramp = row.ramp;
    const StepWindows& narrowest = row.windows[ramp.windowStep];
    std::string text = "           window: " + StepName(row.script, narrowest.index) + " " +
                       RangeText(narrowest.time, "s", "%+.2f") + "\n";
    // When aimStep is set, the window it points to must hold both aimX and aimY, which are read
    // here without a test; holdStep needs hold in the same way.
    if (ramp.aimStep) {
        const StepWindows& aim = row.windows[*ramp.aimStep];
        text += "           aim: " + StepName(row.script, aim.index) + " across " +
                RangeText(*aim.aimX, "px", "%+.0f") + ", down " +
                RangeText(*aim.aimY, "px", "%+.0f") + "\n";
    }
    if (ramp.holdStep) {
        const StepWindows& hold = row.windows[*ramp.holdStep];
        text += "           hold: " + StepName(row.script, hold.index) + " " +
                RangeText(*hold.hold, "s", "%+.2f") + "\n";
    }
    return text;
}

Json RampJson(const RampRow& row) {
    const LevelRamp& ramp = row.ramp;
    // An unset value becomes JSON null, so the key is still there for tools.
    const auto optional = [](const std::optional<double>& value, int digits) {
        return value ? Json(Rounded(*value, digits)) : Json();
    };
    Json steps = Json::array();
    for (const StepWindows& step : row.windows) {
        // Steps are counted from one here, from zero in the code.
        Json entry = {{"step", step.index + 1},
                      {"name", StepName(row.script, step.index)},
                      {"time", RangeJson(step.time, 3)}};
        // Keys that do not apply to a step are left out, and "lands" is written only when false,
        // so a missing one means the input lands.
        if (step.aimX) entry["aimX"] = RangeJson(*step.aimX, 1);
        if (step.aimY) entry["aimY"] = RangeJson(*step.aimY, 1);
        if (step.hold) entry["hold"] = RangeJson(*step.hold, 3);
        if (!step.lands) entry["lands"] = false;
        steps.push_back(std::move(entry));
    }
    // A difficulty that is not finite becomes null, as JSON has no way to write infinity.
    return {
        {"level", row.level},
        {"narrowestWindow", row.windows.empty() ? Json() : Json(Rounded(ramp.narrowestWindow, 3))},
        {"narrowestAimWindow", optional(ramp.narrowestAimWindow, 1)},
        {"narrowestHoldWindow", optional(ramp.narrowestHoldWindow, 3)},
        {"inputs", ramp.inputs},
        {"seconds", Rounded(ramp.seconds, 2)},
        {"difficulty", std::isfinite(ramp.difficulty) ? Json(Rounded(ramp.difficulty, 2)) : Json()},
        {"steps", std::move(steps)}};
}

}  // namespace app
