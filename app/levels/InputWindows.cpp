/*
 * Finds how far each race input of a winning script can be moved before the race is lost.
 * MeasureWindows turns each step into pairs of one-sided searches, and RunSearches moves all of
 * them on by one trial per round through the caller's TrialPlayer. FindLandings separately plays
 * each script with one input removed. The results are then written back into the step's ranges, so
 * searches and windows must keep matching level and step indexes.
 */
#include "app/levels/InputWindows.h"

#include <algorithm>
#include <optional>

#include "app/levels/ScriptShift.h"

namespace app {
namespace {

using Json = nlohmann::json;

enum class Measure { Time, AimX, AimY, Hold };

constexpr double kTimeResolution = 0.0125;  // under a frame of 1/60 s

// One side of one window: the farthest distance known to win and the
// nearest known to lose.
struct Search {
    size_t level, step;
    Measure measure;
    // Distances in a search are positive; the sign turns them into an offset, -1 for earlier or
    // less and +1 for later or more.
    double sign;
    double limit;
    SearchReach reach;
    // Zero counts as won without a trial, so the script as written must already win.
    double won = 0.0;
    std::optional<double> lost;

    // Once a loss is known, the gap to it decides; before that, the search ends only by winning at
    // its limit.
    bool Done() const { return lost ? *lost - won <= reach.resolution : won >= limit - 1e-9; }
    // Even steps near the scripted value, growing by half the distance beyond,
    // so that a wide window costs few plays and a narrow one is swept finely.
    double Next() const {
        // With grain 0.1 and limit 1.5 and no loss, the tries are 0.1, 0.2, 0.3, 0.45, 0.675,
        // 1.0125 and 1.5. A loss at 0.45 would next try 0.375, midway from the last win.
        return lost ? (won + *lost) / 2 : std::min(won + std::max(reach.grain, won / 2), limit);
    }
};

Json Varied(const Json& script, size_t step, Measure measure, double offset) {
    switch (measure) {
        case Measure::Time:
            return ShiftStep(script, step, offset);
        case Measure::AimX:
            return ShiftDragEnd(script, step, 0, offset);
        case Measure::AimY:
            return ShiftDragEnd(script, step, 1, offset);
        case Measure::Hold:
            break;
    }
    return ShiftHold(script, step, offset);
}

// Creates the optional range on first use, so a measure that was never searched stays empty.
WindowRange& Made(std::optional<WindowRange>& range) {
    if (!range) range.emplace();
    return *range;
}

WindowRange& RangeOf(StepWindows& windows, Measure measure) {
    switch (measure) {
        case Measure::Time:
            return windows.time;
        case Measure::AimX:
            return Made(windows.aimX);
        case Measure::AimY:
            return Made(windows.aimY);
        case Measure::Hold:
            break;
    }
    return Made(windows.hold);
}

// Both sides of every window of one step.
void AddSearches(size_t level, size_t step, const Json& script, const WindowPlan& plan,
                 std::vector<Search>& searches) {
    // The low side can have a tighter limit than the high side, since a step can only go so early
    // and a hold only so short.
    const auto add = [&](Measure measure, SearchReach reach, double earlierLimit) {
        searches.push_back(
            {level, step, measure, -1.0, std::min(reach.limit, earlierLimit), reach});
        searches.push_back({level, step, measure, 1.0, reach.limit, reach});
    };
    add(Measure::Time, plan.time, -EarliestShift(script, step));
    if (!IsDrag(script, step)) return;
    if (plan.aim) {
        add(Measure::AimX, *plan.aim, plan.aim->limit);
        add(Measure::AimY, *plan.aim, plan.aim->limit);
    }
    // The hold can shrink no further than to zero. A drag without a hold gets a low limit of 0,
    // which is done at once and costs no plays.
    if (plan.hold) add(Measure::Hold, *plan.hold, script["steps"][step].value("hold", 0.0));
}

// Each search one trial further, until every one has settled.
void RunSearches(const std::vector<Json>& scripts, std::vector<Search>& searches,
                 const TrialPlayer& play) {
    // These point into searches, which must not grow while the loop runs.
    std::vector<Search*> open;
    for (Search& search : searches)
        if (!search.Done()) open.push_back(&search);
    while (!open.empty()) {
        std::vector<WindowTrial> trials;
        for (const Search* search : open)
            trials.push_back(
                {search->level, Varied(scripts[search->level], search->step, search->measure,
                                       search->sign * search->Next())});
        // The player must answer in the order of the trials, one result for each, because results
        // are matched to open by position.
        const std::vector<bool> won = play(trials);
        for (size_t i = 0; i < open.size(); ++i) {
            // Nothing has changed in this search since its trial was built, so Next gives the same
            // distance again. It has to be read before won or lost is updated.
            const double tried = open[i]->Next();
            if (won[i])
                open[i]->won = tried;
            else
                open[i]->lost = tried;
        }
        std::erase_if(open, [](const Search* search) { return search->Done(); });
    }
}

// Whether the race is lost without each input.
void FindLandings(const std::vector<Json>& scripts, std::vector<std::vector<StepWindows>>& windows,
                  const TrialPlayer& play) {
    std::vector<WindowTrial> trials;
    for (size_t level = 0; level < windows.size(); ++level)
        for (const StepWindows& step : windows[level])
            trials.push_back({level, WithoutStep(scripts[level], step.index)});
    const std::vector<bool> won = play(trials);
    // One running index over both loops, which must visit the steps in the same order as the loops
    // that built the trials.
    size_t trial = 0;
    for (auto& steps : windows)
        for (StepWindows& step : steps) step.lands = !won[trial++];
}

}  // namespace

WindowPlan FullPlan() {
    return {{1.5, 0.1, kTimeResolution},
            SearchReach{60.0, 4.0, 1.0},
            SearchReach{1.0, 0.05, kTimeResolution}};
}

WindowPlan QuickPlan(double floor) {
    // A floor below the time resolution is raised to it, so the limit and grain stay above zero.
    // With a floor of 0.2 a side that keeps winning takes two trials, at 0.1 and 0.2.
    const double limit = std::max(floor, kTimeResolution);
    return {{limit, limit / 2, kTimeResolution}, std::nullopt, std::nullopt};
}

std::vector<std::vector<StepWindows>> MeasureWindows(const std::vector<Json>& scripts,
                                                     const WindowPlan& plan,
                                                     const TrialPlayer& play) {
    std::vector<std::vector<StepWindows>> windows(scripts.size());
    std::vector<Search> searches;
    for (size_t level = 0; level < scripts.size(); ++level) {
        // The level keeps an empty list, so the result still lines up with scripts by index.
        if (scripts[level].is_null()) continue;
        for (size_t step : RaceInputSteps(scripts[level])) {
            windows[level].push_back({step, IsDrag(scripts[level], step)});
            AddSearches(level, step, scripts[level], plan, searches);
        }
    }
    FindLandings(scripts, windows, play);
    RunSearches(scripts, searches, play);
    for (const Search& search : searches) {
        auto& steps = windows[search.level];
        // Always finds an entry: searches are added only for steps just pushed to the same level's
        // list.
        auto it = std::find_if(steps.begin(), steps.end(),
                               [&](const StepWindows& step) { return step.index == search.step; });
        // Only the won distance is reported, so a window is never wider than what was played: a
        // win at 0.2 and a loss at 0.21 on the low side give low = -0.2, not open.
        WindowRange& range = RangeOf(*it, search.measure);
        (search.sign < 0 ? range.low : range.high) = search.sign * search.won;
        (search.sign < 0 ? range.lowOpen : range.highOpen) = !search.lost.has_value();
    }
    return windows;
}

}  // namespace app
