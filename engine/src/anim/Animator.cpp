/*
 * Runs a state machine over an AnimatorController asset. SetTrigger queues a name and at once
 * takes whatever transitions the pending triggers allow from the current state. A trigger that no
 * transition wants stays pending until a later state uses it or ResetTrigger drops it. The default
 * state is entered by Awake or by a later trigger, whichever first finds a controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(Animator, "An animation state machine driven by named triggers.") {
    fields.Add("controller", &Animator::controller);
}

void Animator::Awake() {
    // Room for a race's triggers, so that setting one allocates nothing.
    received_.reserve(64);
    pending_.reserve(8);
    EnterDefaultStateIfNeeded();
}

void Animator::EnterDefaultStateIfNeeded() {
    if (stateEntered_ || !controller) return;
    state_ = controller->defaultState;
    stateEntered_ = true;
}

void Animator::SetTrigger(const std::string& trigger) {
    // received_ gets repeats too, while pending_ holds a name at most once.
    received_.push_back(trigger);
    if (!IsTriggerSet(trigger)) pending_.push_back(trigger);
    TakeTransitions();
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(pending_, trigger);
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::find(pending_.begin(), pending_.end(), trigger) != pending_.end();
}

const std::string& Animator::CurrentState() const {
    if (!stateEntered_ && controller) return controller->defaultState;
    return state_;
}

void Animator::TakeTransitions() {
    EnterDefaultStateIfNeeded();
    if (!controller) return;
    // Every pass consumes one trigger, so this ends.
    bool moved = true;
    // A move restarts the scan at the oldest trigger, because the new state may accept one just
    // passed over. In state A with pending b, a and transitions A-a->B and B-b->C, the first pass
    // takes a, the second takes b.
    while (moved) {
        moved = false;
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (const AnimatorController::Transition* transition = controller->Find(state_, *it)) {
                state_ = transition->to;
                // The erase invalidates the iterator, so the inner loop has to end here.
                pending_.erase(it);
                moved = true;
                break;
            }
    }
}

}  // namespace engine
