#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/FrameTime.h"

namespace engine {
namespace {
// Frame times are sums of float steps: a wait of 0.5 s at 60 frames per second
// must end on the 30th frame, not the 31st.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() {
    ReserveRoutineFrames();
    entries_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    DropAll();
}

void RoutineScheduler::Start(ObjectId owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    if (handle.done()) {
        handle.destroy();
        return;
    }
    entries_.push_back(Entry{owner, handle});
}

void RoutineScheduler::DropOwner(ObjectId owner) {
    for (Entry& entry : entries_)
        if (entry.owner == owner) entry.dropped = true;
    if (!resuming_) Collect();
}

void RoutineScheduler::ResumeReady(const FrameTime& time) {
    resuming_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dropped) continue;
        if (!Object::Resolve(entries_[i].owner)) {
            entries_[i].dropped = true;
            continue;
        }
        Routine::Handle handle = entries_[i].handle;
        const auto& promise = handle.promise();
        if (time.frameCount <= promise.resumeAfterFrame) continue;
        if (time.time + kTimeEpsilon < promise.resumeAtTime) continue;
        handle.resume();  // may start routines: entries_ may grow, so index again below
        if (handle.done()) entries_[i].dropped = true;
    }
    resuming_ = false;
    Collect();
}

void RoutineScheduler::DropAll() {
    for (Entry& entry : entries_) entry.dropped = true;
    if (!resuming_) Collect();
}

void RoutineScheduler::Collect() {
    for (Entry& entry : entries_)
        if (entry.dropped && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    std::erase_if(entries_, [](const Entry& entry) { return entry.dropped; });
}

}  // namespace engine
