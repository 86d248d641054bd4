/*
 * Edits play scripts as JSON and returns changed copies, leaving the given script alone. A
 * script's timing is implicit: waits and drags take time, other steps take none. ShiftStep
 * therefore turns the steps around the moved one into start times, changes one, sorts them and
 * writes the waits anew.
 */
#include "app/levels/ScriptShift.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using Json = nlohmann::json;

// Gives an empty string for a malformed step, so callers can compare without checking the JSON
// first.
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
    return Verb(step) == "waitUntil" && step.value("levelState", "") == "LevelStarted";
}

// How long a step holds the script up.
double Duration(const Json& step) {
    const std::string verb = Verb(step);
    if (verb == "wait") return step.value("seconds", 0.0);
    if (verb == "drag") return step.value("seconds", 0.0) + step.value("hold", 0.0);
    return 0.0;
}

// Rounding to microseconds keeps sums tidy in the script: 0.1 + 0.2 is written as 0.3.
double Micro(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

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

Json ShiftStep(const Json& script, size_t index, double seconds) {
    const Json& steps = script["steps"];
    // The stretch of waits and inputs around the step: its times are free to move.
    const auto timed = [&](size_t i) { return IsInput(steps[i]) || Verb(steps[i]) == "wait"; };
    // `index` must name an input step, as RaceInputSteps gives, because only inputs become events
    // below. Any other kind of step ends the stretch.
    size_t begin = index, end = index + 1;
    while (begin > 0 && timed(begin - 1)) --begin;
    while (end < steps.size() && timed(end)) ++end;

    struct Event {
        double start;
        size_t step;
    };
    // Example: wait 1, tap A, wait 2, tap B, with B moved by -2.5. A starts at 1 and B at 0.5
    // instead of 3, so the result is wait 0.5, B, wait 0.5, A, wait 2.
    std::vector<Event> events;
    double total = 0.0;
    for (size_t i = begin; i < end; ++i) {
        if (IsInput(steps[i]))
            events.push_back({i == index ? std::max(0.0, total + seconds) : total, i});
        total += Duration(steps[i]);
    }
    // Stable, so inputs with the same start keep their script order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.start < b.start; });

    Json moved = script;
    Json rebuilt = Json::array();
    for (size_t i = 0; i < begin; ++i) rebuilt.push_back(steps[i]);
    double cursor = 0.0;
    for (const Event& event : events) {
        // The small margin keeps rounding error from producing waits of almost nothing.
        if (event.start > cursor + 1e-9)
            rebuilt.push_back({{"do", "wait"}, {"seconds", Micro(event.start - cursor)}});
        rebuilt.push_back(steps[event.step]);
        cursor = std::max(cursor, event.start) + Duration(steps[event.step]);
    }
    // Fills the stretch up to its old length so the steps after it keep their time. An input moved
    // past the old end makes the stretch longer instead.
    if (total > cursor + 1e-9)
        rebuilt.push_back({{"do", "wait"}, {"seconds", Micro(total - cursor)}});
    for (size_t i = end; i < steps.size(); ++i) rebuilt.push_back(steps[i]);
    moved["steps"] = std::move(rebuilt);
    return moved;
}

Json WithoutInput(const Json& script, double seconds) {
    Json idle = script;
    Json kept = Json::array();
    for (const Json& step : script["steps"]) {
        kept.push_back(step);
        // Inputs before this wait are kept; a script without such a wait keeps all its steps.
        if (IsStartWait(step)) break;
    }
    kept.push_back({{"do", "wait"}, {"seconds", seconds}});
    idle["steps"] = std::move(kept);
    return idle;
}

}  // namespace app
