#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {

class Collider;
struct Collision;

// Game code. Besides the lifecycle of Component, the engine calls, within a
// frame and in this order:
//   1. Start, for behaviours that have not started (after scene activation)
//   2. FixedUpdate, then the physics step, then OnTriggerEnter / OnCollisionEnter
//      (contacts are buffered during the step and delivered after it), as many
//      times as the accumulated time asks
//   3. Start, for behaviours created during the physics steps
//   4. Update
//   5. timed routines whose waits are over
//   6. OnDisable and OnDestroy of destroyed objects, then their memory goes
//   OnApplicationQuit runs on every live behaviour when the application quits,
//   before the scenes are torn down.
// Only active and enabled behaviours get these calls. While the engine is
// paused only Update runs, and only on behaviours with updatesWhilePaused.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }

    // The few behaviours that work the pause itself (its keys) set this.
    bool updatesWhilePaused = false;

    virtual void Start() {}
    // Not overridden, these are called once: they note that there is nothing
    // to run, and the engine calls them no more (an override never calls them).
    virtual void Update() { runsUpdate_ = false; }
    virtual void FixedUpdate() { runsFixedUpdate_ = false; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine up to its first wait now; the rest belongs to this
    // behaviour and is dropped when its object is deactivated or destroyed.
    void StartRoutine(Routine routine);
    // Runs `action` once, `delay` seconds from now, and never within this call.
    // The action waits inside its routine's frame, a recycled block: nothing
    // is allocated for it.
    template <class F>
    void Invoke(F action, float delay) {
        StartRoutine(DelayedAction(std::move(action), delay));
    }
    void StopAllRoutines();

private:
    friend class Engine;
    template <class F>
    static Routine DelayedAction(F action, float delay) {
        co_await WaitSeconds{delay};
        action();
    }
    void ScheduleStart() override;
    bool started_ = false;
    bool startQueued_ = false;
    bool runsUpdate_ = true;
    bool runsFixedUpdate_ = true;
};

}  // namespace engine
