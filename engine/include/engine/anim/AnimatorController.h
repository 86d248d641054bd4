#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"

namespace engine {

// An animation state machine as authored in content/animators/NAME.json:
//   {"defaultState": "Idle",
//    "states": ["Idle", "Open"],
//    "transitions": [{"from": "Idle", "to": "Open", "trigger": "Open"},
//                    {"from": "*", "to": "Idle", "trigger": "Reset"}]}
// "from": "*" leaves any state. Clips and blending belong to the renderer;
// the data side knows only states and the triggers that move between them.
struct AnimatorController {
    struct Transition {
        std::string from;  // "*" for any state
        std::string to;
        std::string trigger;
    };

    std::string defaultState;
    std::vector<std::string> states;
    std::vector<Transition> transitions;

    bool HasState(const std::string& state) const;
    // The first transition, in authored order, that `trigger` takes out of `state`.
    const Transition* Find(const std::string& state, const std::string& trigger) const;
};

template <>
struct AssetTraits<AnimatorController> {
    static constexpr const char* kind = "animator";
    static constexpr const char* folder = "animators";
    static constexpr const char* extension = ".json";
    static Result<std::unique_ptr<AnimatorController>> Load(const std::filesystem::path& file);
};

}  // namespace engine
