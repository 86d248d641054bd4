#pragma once

#include <array>
#include <cstdint>

namespace engine {

// How much of the display's resolution to draw at. A GPU that cannot draw every
// display frame at full resolution (a software rasteriser, an old phone) gets a
// lower one while frames are missed, and a higher one back after a clean
// stretch, so the race stays at 60 fps and only turns a little soft.
// The scale moves in steps of 0.9 (0.81 in pixels) between 1 and a floor. The
// aim is 60 fps: a faster display is not chased (nor is a slower one told apart).
class DynamicResolution {
public:
    // What a device learned, kept for its next visit: the scale it draws at, and
    // the lowest one that missed frames lately (0 when none did).
    struct State {
        float scale = 1.0f;
        float ceiling = 0.0f;
    };

    DynamicResolution(float minimumScale, State saved);

    // The time, in ms, of the display frame a game frame began in (the animation
    // frame's timestamp). Returns true when the state changed.
    bool OnDisplayFrame(double milliseconds);
    // How long the GPU took over a frame, in ms, where the browser can tell (a
    // few frames late). With these the scale comes down before frames are
    // missed, and goes up only when the next step is sure to fit.
    bool OnGpuTime(double milliseconds);
    float Scale() const;
    State Saved() const;

private:
    void Drop(int steps);
    void MoveTo(int step);

    int step_ = 0, maxStep_ = 0;
    // The step that last missed frames: not tried again until it is old.
    int ceiling_ = -1;
    int ceilingAge_ = 0;
    double lastFrame_ = -1.0;
    // Which of the last 32 intervals missed a frame, as bits.
    uint32_t missedBits_ = 0;
    int cooldown_ = 0;
    int cleanFrames_ = 0;
    // The GPU's times since the last change, the newest last.
    std::array<float, 120> gpuTimes_{};
    int gpuCount_ = 0;
    int gpuSkip_ = 0;  // times still to come from frames drawn before the change
    bool gpuTimed_ = false;
};

}  // namespace engine
