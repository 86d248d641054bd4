/*
 * Ties a behaviour to the current engine, which holds its routines by component id and queues its
 * start.
 */
#include "engine/scene/Behaviour.h"

#include "engine/Engine.h"

namespace engine {

void Behaviour::StartRoutine(Routine routine) {
    if (IsDestroyed() || !Owner() || !Owner()->ActiveInHierarchy())
        return;  // an inactive owner runs nothing
    Engine::Current().Routines().Start(Id(), std::move(routine));
}

void Behaviour::StopAllRoutines() {
    if (Engine::HasCurrent()) Engine::Current().Routines().DropOwner(Id());
}

void Behaviour::ScheduleStart() {
    if (started_ || startQueued_) return;
    // Set before queueing, so disabling and enabling again cannot queue it twice.
    startQueued_ = true;
    Engine::Current().QueueStart(this);
}

}  // namespace engine
