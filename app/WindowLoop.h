#pragma once

struct SDL_Window;

namespace engine {
class Engine;
}

namespace app {

class FrameDriver;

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
    // Gives the driver its frames until the run is over; the exit code from its Finish. In the
    // browser it never returns: the page runs the frames from then on, and Finish comes after
    // the last.
    int Run(engine::Engine& engine, FrameDriver& driver);

private:
    void Loop(FrameDriver& driver);

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    void* inFlight_ = nullptr;  // the fence of the last frame queued
};

}  // namespace app
