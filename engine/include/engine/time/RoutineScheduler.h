#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

struct FrameTime;

// Holds every running routine with its owner. Owners that are gone or
// inactive lose their routines; the coroutine frames are freed only between
// resumes, so a routine may safely stop its own owner.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    void Start(ObjectId owner, Routine routine);
    void DropOwner(ObjectId owner);
    // Resumes each routine whose wait is over; routines started during the pass
    // wait for a later frame.
    void ResumeReady(const FrameTime& time);
    void DropAll();

private:
    struct Entry {
        ObjectId owner;
        Routine::Handle handle;
        bool dropped = false;
    };
    void Collect();

    std::vector<Entry> entries_;
    bool resuming_ = false;
};

}  // namespace engine
