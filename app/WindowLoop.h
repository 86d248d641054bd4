#pragma once

#include <optional>

struct SDL_Window;

namespace engine {
class Engine;
}

namespace app {

// The windowed loop: an SDL window with an OpenGL 3.3 core context, paced to
// about 60 frames a second whether or not the driver waits for vsync.
class WindowLoop {
public:
    ~WindowLoop();
    // False when there is no display to open a window on.
    bool Open(const char* title);
    void Run(engine::Engine& engine, std::optional<double> maxSeconds);

private:
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
};

}  // namespace app
