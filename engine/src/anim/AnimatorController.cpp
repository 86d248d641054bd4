#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/content/Content.h"

namespace engine {

bool AnimatorController::HasState(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

const AnimatorController::Transition* AnimatorController::Find(const std::string& state,
                                                               const std::string& trigger) const {
    for (const Transition& transition : transitions)
        if (transition.trigger == trigger && (transition.from == state || transition.from == "*"))
            return &transition;
    return nullptr;
}

namespace {

std::string ReadString(const nlohmann::json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::string("\"") + key + "\" must be a string";
    out = it->get<std::string>();
    return {};
}

}  // namespace

std::unique_ptr<AnimatorController> AssetTraits<AnimatorController>::Load(
    const std::filesystem::path& file, std::string& error) {
    std::optional<nlohmann::json> document = ReadJsonFile(file, error);
    if (!document) return nullptr;
    if (!document->is_object()) {
        error = "expected an object with \"defaultState\", \"states\" and \"transitions\"";
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    if (error = ReadString(*document, "defaultState", controller->defaultState); !error.empty())
        return nullptr;
    auto states = document->find("states");
    if (states == document->end() || !states->is_array()) {
        error = "\"states\" must be an array of names";
        return nullptr;
    }
    for (const auto& state : *states) {
        if (!state.is_string()) {
            error = "\"states\" must be an array of names";
            return nullptr;
        }
        controller->states.push_back(state.get<std::string>());
    }
    if (!controller->HasState(controller->defaultState)) {
        error = "defaultState '" + controller->defaultState + "' is not one of the states";
        return nullptr;
    }
    auto transitions = document->find("transitions");
    if (transitions != document->end()) {
        if (!transitions->is_array()) {
            error = "\"transitions\" must be an array";
            return nullptr;
        }
        for (size_t i = 0; i < transitions->size(); ++i) {
            const auto& entry = (*transitions)[i];
            const std::string where = "transition " + std::to_string(i) + ": ";
            AnimatorController::Transition transition;
            if (!entry.is_object()) {
                error = where + "expected an object";
                return nullptr;
            }
            for (auto [key, out] :
                 {std::pair{"from", &transition.from}, std::pair{"to", &transition.to},
                  std::pair{"trigger", &transition.trigger}})
                if (std::string fieldError = ReadString(entry, key, *out); !fieldError.empty()) {
                    error = where + fieldError;
                    return nullptr;
                }
            for (const std::string* state : {&transition.from, &transition.to})
                if (*state != "*" && !controller->HasState(*state)) {
                    error = where + "unknown state '" + *state + "'";
                    return nullptr;
                }
            if (transition.to == "*") {
                error = where + "\"to\" must name a state";
                return nullptr;
            }
            controller->transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

}  // namespace engine
