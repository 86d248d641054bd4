#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Component.h"

namespace engine {

// Runs an AnimatorController on its object. A trigger stays set until a
// transition out of the current state takes it, as an animation graph waits
// for its condition; each state change then looks at the triggers still set.
class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;

    void Awake() override;

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;

    // The controller's default state until a trigger moves it; empty without a controller.
    const std::string& CurrentState() const;
    // Every trigger set since the object was made, in order (tests and the trace read it).
    const std::vector<std::string>& ReceivedTriggers() const { return received_; }

private:
    void EnterDefaultStateIfNeeded();
    void TakeTransitions();

    std::string state_;
    bool stateEntered_ = false;
    std::vector<std::string> pending_;
    std::vector<std::string> received_;
};

}  // namespace engine
