#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <optional>

namespace app {

// How long the GPU spent on each frame's drawing, learnt a few frames later
// from timer queries. Browsers that do not offer them (or a frame the GPU was
// interrupted in) give no time.
class GpuFrameTimer {
public:
    // False when the browser has no timer queries.
    bool Open();
    void Begin();
    void End();
    // The oldest timed frame the GPU has finished, in ms.
    std::optional<double> Poll();

private:
    struct Slot {
        GLuint query = 0;
        bool pending = false;
    };
    std::array<Slot, 4> slots_{};
    size_t next_ = 0, oldest_ = 0;
    bool open_ = false, timing_ = false;
};

}  // namespace app
