/*
 * Gathers a run's outcome into one JSON object and turns that object into text. EndState reads the
 * game's static level fields and looks up both runners in the current engine; DescribeEndState
 * calls it and formats only the level and runner parts. Without a current engine the level fields
 * are still written, while both runners are null.
 */
#include "app/automation/EndState.h"

#include "app/automation/Digest.h"
#include "engine/Engine.h"
#include "engine/content/EnumNames.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/ui/RaceReport.h"

namespace app {
namespace {

// The runner's counts, or null when the loaded scenes hold none (a menu, a
// failed load).
template <class Runner>
nlohmann::ordered_json RunnerState() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    const std::vector<Runner*> runners = engine::Engine::Current().FindObjectsOfType<Runner>();
    if (runners.empty()) return nullptr;
    // Braced pairs that start with a string make a JSON object. Only the first runner found is
    // read.
    return {{"collectedBoxes", runners.front()->collectedBoxes},
            {"filledBoxes", runners.front()->filledBoxes}};
}

// Takes what RunnerState returned, so null has to be handled before the counts are read. Counts of
// 3 and 2 give "you: 3 boxes collected, 2 filled".
std::string DescribeRunner(const char* who, const nlohmann::ordered_json& state) {
    if (state.is_null()) return std::string(who) + ": not on the track\n";
    return std::string(who) + ": " + std::to_string(state["collectedBoxes"].get<int>()) +
           " boxes collected, " + std::to_string(state["filledBoxes"].get<int>()) + " filled\n";
}

// Why the level was lost, as the failure screen says it; empty unless lost.
std::string LossReason() {
    if (!engine::Engine::HasCurrent()) return {};
    for (const game::RaceReport* report :
         engine::Engine::Current().FindObjectsOfType<game::RaceReport>())
        if (std::string reason = report->LossReason(); !reason.empty()) return reason;
    return {};
}

}  // namespace

nlohmann::ordered_json EndState() {
    nlohmann::ordered_json state;
    state["levelState"] = engine::EnumName(game::GameManager::levelState);
    state["currentLevelIndex"] = game::GameManager::currentLevelIndex;
    state["player"] = RunnerState<game::Player>();
    state["rival"] = RunnerState<game::SecondPlayer>();
    // The key is left out when there is no reason, so a reader must test for it.
    if (const std::string lost = LossReason(); !lost.empty()) state["lost"] = lost;
    if (engine::Engine::HasCurrent())
        state["transforms"] = TransformDigest(engine::Engine::Current());
    return state;
}

std::string DescribeEndState() {
    const nlohmann::ordered_json state = EndState();
    return "level state " + state["levelState"].get<std::string>() + ", next level index " +
           std::to_string(state["currentLevelIndex"].get<int>()) + "\n" +
           DescribeRunner("you", state["player"]) + DescribeRunner("rival", state["rival"]);
}

}  // namespace app
