#pragma once

#include <cstdint>

namespace engine {

// The clock of one engine: game time runs in whole frames, so headless runs
// with a fixed frame time repeat exactly.
struct FrameTime {
    double time = 0.0;  // game time at the end of this frame, seconds
    // Game time plus the time spent paused: the clock of scripts and run
    // limits, which keep going while the race is frozen.
    double runTime = 0.0;
    float deltaTime = 1.0f / 60.0f;  // this frame's length; the physics step inside a step
    float frameDeltaTime = 1.0f / 60.0f;
    // Game time runs this much slower (below 1) than the frames given to the engine.
    float timeScale = 1.0f;
    float unscaledDeltaTime = 1.0f / 60.0f;  // this frame's length before the scale
    float fixedDeltaTime = 0.02f;            // physics step time
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace engine
