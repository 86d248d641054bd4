/*
 * Times GPU work with a ring of four queries. Begin and End bracket a frame's drawing and fill the
 * slot at next_, while Poll empties slots in the same order from oldest_. Open must succeed first,
 * or Begin and End do nothing.
 */
#include "GpuFrameTimer.h"

#include <emscripten.h>

namespace app {
namespace {

constexpr GLenum kTimeElapsed = 0x88BF;  // TIME_ELAPSED_EXT

}  // namespace

bool GpuFrameTimer::Open() {
    open_ = EM_ASM_INT(
        { return GLctx && GLctx.getExtension('EXT_disjoint_timer_query_webgl2') ? 1 : 0; });
    if (!open_) return false;
    for (Slot& slot : slots_) glGenQueries(1, &slot.query);
    return true;
}

void GpuFrameTimer::Begin() {
    Slot& slot = slots_[next_];
    // With all four slots pending, next_ has wrapped round to oldest_, so this frame goes untimed
    // and the unread query is kept.
    timing_ = open_ && !slot.pending;
    if (timing_) glBeginQuery(kTimeElapsed, slot.query);
}

void GpuFrameTimer::End() {
    if (!timing_) return;
    glEndQuery(kTimeElapsed);
    slots_[next_].pending = true;
    next_ = (next_ + 1) % slots_.size();
    timing_ = false;
}

std::optional<double> GpuFrameTimer::Poll() {
    Slot& slot = slots_[oldest_];
    if (!slot.pending) return std::nullopt;
    GLuint available = 0;
    // Asking for the result before it is available could stall the CPU.
    glGetQueryObjectuiv(slot.query, GL_QUERY_RESULT_AVAILABLE, &available);
    if (!available) return std::nullopt;
    GLuint nanoseconds = 0;
    glGetQueryObjectuiv(slot.query, GL_QUERY_RESULT, &nanoseconds);
    // Freed before the disjoint check, so a discarded time still gives back its slot.
    slot.pending = false;
    oldest_ = (oldest_ + 1) % slots_.size();
    // A disjoint GPU (a context switch, a power change) makes the times meaningless.
    const bool disjoint = EM_ASM_INT({
        const ext = GLctx.getExtension('EXT_disjoint_timer_query_webgl2');
        return GLctx.getParameter(ext.GPU_DISJOINT_EXT) ? 1 : 0;
    });
    if (disjoint) return std::nullopt;
    // 2,500,000 ns gives 2.5 ms.
    return nanoseconds / 1e6;
}

}  // namespace app
