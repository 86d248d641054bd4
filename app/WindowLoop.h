#pragma once

#include <functional>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {
class Engine;
}

namespace app {

// How a windowed run goes. With a fixed frame time the game clock ignores the
// wall clock and frames are not paced, so a screenshot run repeats exactly.
struct WindowRun {
    std::optional<double> maxSeconds;
    std::optional<float> fixedFrameTime;
    std::function<bool()> beforeFrame;      // false ends the run
    std::optional<std::string> screenshot;  // PNG of the frame that reaches maxSeconds
    std::optional<std::string> frameTimes;  // each frame's wall milliseconds, one a line
    // Called once as the loop ends (false when a screenshot was asked for and not written); its
    // result is the run's exit code. In the browser this comes after main has returned.
    std::function<int(bool ok)> ended;
};

// The windowed loop: an SDL window with an OpenGL 3.3 core context, paced to
// about 60 frames a second whether or not the driver waits for vsync. At most
// one frame is in flight: a frame waits for the one before it to be drawn, so
// an unpaced run on a busy machine cannot queue frames (and memory) without end.
// The browser build has its own (web/src): a WebGL 2 canvas, one frame for
// each of the browser's animation frames.
class WindowLoop {
public:
    ~WindowLoop();
    // False when there is no display to open a window on.
    bool Open(const char* title, int width, int height);
    // The exit code from run.ended. In the browser it never returns: the page
    // runs the frames from then on, and run.ended comes after the last.
    int Run(engine::Engine& engine, const WindowRun& run);

private:
    bool Loop(engine::Engine& engine, const WindowRun& run);

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    void* inFlight_ = nullptr;  // the fence of the last frame queued
};

}  // namespace app
