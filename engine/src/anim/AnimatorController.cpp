/*
 * Loads an animator's state graph from a JSON file and answers which transition a trigger causes.
 * Load parses the file and hands it to ReadController, which stops at the first problem and
 * reports its place. A controller that loads therefore has a listed default state, and its
 * transitions lead only to listed states, so users of Find need not check the target again.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/JsonReader.h"

namespace engine {

bool AnimatorController::HasState(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// The first match in file order wins and "*" matches any state, so a transition from a particular
// state must be listed before a wildcard with the same trigger to take effect. Null means that the
// trigger does nothing in this state. The pointer leads into the transitions vector and lasts only
// while that is unchanged.
const AnimatorController::Transition* AnimatorController::Find(const std::string& state,
                                                               const std::string& trigger) const {
    for (const Transition& transition : transitions)
        if (transition.trigger == trigger && (transition.from == state || transition.from == "*"))
            return &transition;
    return nullptr;
}

namespace {

bool ReadController(JsonReader& reader, const Json& document, AnimatorController& controller) {
    if (!reader.Object(document, "") ||
        !reader.Only(document, "", {"defaultState", "states", "transitions"}) ||
        !reader.Field(document, "", "defaultState", controller.defaultState, true))
        return false;
    const Json* states = reader.Member(document, "", "states", true);
    if (!states || !reader.Array(*states, "states")) return false;
    controller.states.resize(states->size());
    for (size_t i = 0; i < states->size(); ++i)
        if (!reader.Check(JsonPlace("states", i),
                          ReadJsonValue((*states)[i], controller.states[i])))
            return false;
    // Possible only once the states are read. An empty state list always fails here, since no
    // default can be found in it.
    if (!controller.HasState(controller.defaultState))
        return reader.Fail("defaultState",
                           "unknown state " + JsonValueText(controller.defaultState));
    const Json* transitions = reader.Member(document, "", "transitions");
    // Transitions are optional; without them the controller simply stays in its states as listed.
    if (!transitions) return true;
    if (!reader.Array(*transitions, "transitions")) return false;
    for (size_t i = 0; i < transitions->size(); ++i) {
        const Json& entry = (*transitions)[i];
        const std::string place = JsonPlace("transitions", i);
        AnimatorController::Transition transition;
        if (!reader.Object(entry, place) || !reader.Only(entry, place, {"from", "to", "trigger"}) ||
            !reader.Field(entry, place, "from", transition.from, true) ||
            !reader.Field(entry, place, "to", transition.to, true) ||
            !reader.Field(entry, place, "trigger", transition.trigger, true))
            return false;
        // Lets "*" through at either end; the check after the loop then refuses it for "to",
        // because a transition needs one definite target.
        for (auto [key, state] :
             {std::pair{"from", &transition.from}, std::pair{"to", &transition.to}})
            if (*state != "*" && !controller.HasState(*state))
                return reader.Fail(JsonPlace(place, key), "unknown state " + JsonValueText(*state));
        if (transition.to == "*")
            return reader.Fail(JsonPlace(place, "to"), "expected a state, got \"*\"");
        controller.transitions.push_back(std::move(transition));
    }
    return true;
}

}  // namespace

Result<std::unique_ptr<AnimatorController>> AssetTraits<AnimatorController>::Load(
    const std::filesystem::path& file) {
    const Result<nlohmann::json> document = ReadJsonFile(file);
    if (!document) return Fail(document.Error());
    auto controller = std::make_unique<AnimatorController>();
    JsonReader reader("");
    // On failure the partly filled controller is discarded with its unique_ptr, so callers receive
    // a complete one or an error.
    if (!ReadController(reader, *document, *controller)) return Fail(reader.FirstError());
    return controller;
}

}  // namespace engine
