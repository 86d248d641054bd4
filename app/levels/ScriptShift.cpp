/*
 * Makes altered copies of a play script in which one input comes at another time, ends elsewhere,
 * rests longer or is missing. A script holds no times of its own: the moment of an input is the
 * sum of the durations before it. The functions that change one step therefore hand it to Rebuild,
 * which works out the times around it and writes new waits. The script passed in stays as it was.
 */
#include "app/levels/ScriptShift.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using Json = nlohmann::json;

// A step without a readable verb gives an empty string, so it counts neither as an input nor as a
// wait.
std::string Verb(const Json& step) {
    return step.is_object() && step.contains("do") && step["do"].is_string()
               ? step["do"].get<std::string>()
               : std::string();
}

bool IsInput(const Json& step) {
    const std::string verb = Verb(step);
    return verb == "tap" || verb == "press" || verb == "release" || verb == "stick" ||
           verb == "drag";
}

bool IsStartWait(const Json& step) {
    // The verb is tested first because value() throws on anything but an object.
    return Verb(step) == "waitUntil" && step.value("levelState", "") == "LevelStarted";
}

// How long a step holds the script up.
double Duration(const Json& step) {
    const std::string verb = Verb(step);
    if (verb == "wait") return step.value("seconds", 0.0);
    if (verb == "drag") return step.value("seconds", 0.0) + step.value("hold", 0.0);
    return 0.0;
}

// Rounding to a millionth keeps the residue of float sums out of the script: 0.30000000000000004
// becomes 0.3.
double Micro(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

// Headless plays see a 1080 x 1920 screen, the reference size of drags' "by".
constexpr double kScriptPixelsPerAimPixel = 2.0;

}  // namespace

std::vector<size_t> RaceInputSteps(const Json& script) {
    std::vector<size_t> inputs;
    const Json& steps = script["steps"];
    bool started = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (IsStartWait(steps[i])) started = true;
        if (started && IsInput(steps[i])) inputs.push_back(i);
    }
    return inputs;
}

namespace {

// The stretch of waits and inputs around step `index`: its times are free to move.
std::pair<size_t, size_t> Stretch(const Json& steps, size_t index) {
    // Any other step, such as a waitUntil, ends the stretch, since how long it takes is not known
    // from the script. The result is half open: begin belongs to it, end does not.
    const auto timed = [&](size_t i) { return IsInput(steps[i]) || Verb(steps[i]) == "wait"; };
    size_t begin = index, end = index + 1;
    while (begin > 0 && timed(begin - 1)) --begin;
    while (end < steps.size() && timed(end)) ++end;
    return {begin, end};
}

// The script with step `index` replaced by `step` (left out when null), moved
// by `seconds`, every other input keeping its time: the waits of its stretch
// are rebuilt.
Json Rebuild(const Json& script, size_t index, const Json& step, double seconds) {
    const Json& steps = script["steps"];
    const auto [begin, end] = Stretch(steps, index);
    struct Event {
        double start;
        const Json* step;
    };
    // Times count from the start of the stretch. Take wait 1, tap A, wait 0.5, tap B, wait 1, with
    // B moved by -0.7: A stays at 1.0, B goes from 1.5 to 0.8, and the result is wait 0.8, B, wait
    // 0.2, A, wait 1.5.
    std::vector<Event> events;
    double total = 0.0;
    for (size_t i = begin; i < end; ++i) {
        if (i != index && IsInput(steps[i])) events.push_back({total, &steps[i]});
        if (i == index && !step.is_null())
            events.push_back({std::max(0.0, total + seconds), &step});
        // The old duration counts even for the step being replaced or left out, which is what
        // keeps the later inputs at their times.
        total += Duration(steps[i]);
    }
    // The sort is stable so that inputs at the same moment stay in script order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.start < b.start; });

    Json moved = script;
    Json rebuilt = Json::array();
    for (size_t i = 0; i < begin; ++i) rebuilt.push_back(steps[i]);
    double cursor = 0.0;
    for (const Event& event : events) {
        // The small tolerance avoids writing waits that are only rounding noise.
        if (event.start > cursor + 1e-9)
            rebuilt.push_back({{"do", "wait"}, {"seconds", Micro(event.start - cursor)}});
        rebuilt.push_back(*event.step);
        // A drag can run past the start of the next input. That input then follows at once, and
        // the next gap makes up the time.
        cursor = std::max(cursor, event.start) + Duration(*event.step);
    }
    // Fills the stretch up to its old length, so the steps after it begin when they did before.
    if (total > cursor + 1e-9)
        rebuilt.push_back({{"do", "wait"}, {"seconds", Micro(total - cursor)}});
    for (size_t i = end; i < steps.size(); ++i) rebuilt.push_back(steps[i]);
    moved["steps"] = std::move(rebuilt);
    return moved;
}

}  // namespace

Json ShiftStep(const Json& script, size_t index, double seconds) {
    return Rebuild(script, index, script["steps"][index], seconds);
}

Json WithoutStep(const Json& script, size_t index) {
    // The null step tells Rebuild to leave this one out.
    return Rebuild(script, index, Json(), 0.0);
}

double EarliestShift(const Json& script, size_t index) {
    const Json& steps = script["steps"];
    double start = 0.0;
    // Earlier drags count as well as waits, so the limit is the start of the whole stretch.
    for (size_t i = Stretch(steps, index).first; i < index; ++i) start += Duration(steps[i]);
    return -start;
}

bool IsDrag(const Json& script, size_t index) {
    return Verb(script["steps"][index]) == "drag";
}

Json ShiftDragEnd(const Json& script, size_t index, int axis, double pixels) {
    Json step = script["steps"][index];
    // Only the last point moves. A shift of 10 pixels adds 20 in the script's units.
    Json& path = step.contains("by") ? step["by"] : step["through"];
    Json& end = path.back();
    end[axis] = Micro(end[axis].get<double>() + pixels * kScriptPixelsPerAimPixel);
    return Rebuild(script, index, step, 0.0);
}

Json ShiftHold(const Json& script, size_t index, double seconds) {
    Json step = script["steps"][index];
    // The wait that follows takes up the difference: a hold going from 0.2 to 0.5 turns a wait of
    // 1.0 into 0.7.
    step["hold"] = Micro(std::max(0.0, step.value("hold", 0.0) + seconds));
    return Rebuild(script, index, step, 0.0);
}

Json WithoutInput(const Json& script, double seconds) {
    Json idle = script;
    Json kept = Json::array();
    for (const Json& step : script["steps"]) {
        // The start wait itself is copied before the loop stops, so the idle time counts from the
        // start of the level.
        kept.push_back(step);
        if (IsStartWait(step)) break;
    }
    kept.push_back({{"do", "wait"}, {"seconds", seconds}});
    idle["steps"] = std::move(kept);
    return idle;
}

}  // namespace app
