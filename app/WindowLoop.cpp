#include "app/WindowLoop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <fstream>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeed.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Screenshot.h"

namespace app {
namespace {
constexpr GLuint64 kFrameWaitNanoseconds =
    1'000'000'000;  // a hung driver still lets the loop go on
}  // namespace

WindowLoop::~WindowLoop() {
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool WindowLoop::Open(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        engine::Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        engine::Log::Error(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    // Gamepads are optional: without the subsystem the game still plays by touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Write(std::string("no gamepad support: ") + SDL_GetError());
    return true;
}

int WindowLoop::Run(engine::Engine& engine, const WindowRun& run) {
    const bool ok = Loop(engine, run);
    if (inFlight_) glDeleteSync(static_cast<GLsync>(inFlight_));
    inFlight_ = nullptr;
    if (auto* renderer = engine.GetSystem<engine::Renderer>()) renderer->ReleaseGpu();
    return run.ended(ok);
}

bool WindowLoop::Loop(engine::Engine& engine, const WindowRun& run) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::ofstream frameTimes;
    // A frame is marked when it is the first since a scene was loaded (the first
    // frame of all follows the start-up load).
    unsigned loadsSeen = 0;
    if (run.frameTimes) {
        frameTimes.open(*run.frameTimes);
        if (!frameTimes) {
            engine::Log::Error("cannot write frame times to " + *run.frameTimes);
            return false;
        }
    }

    while (!engine.QuitRequested()) {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        // Touches, the camera and the UI all measure the screen in window pixels.
        engine::Screen::SetSize(windowWidth, windowHeight);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) engine.Quit();
            engine::FeedSdlEvent(engine::Input::Current(), event, windowWidth, windowHeight);
        }
        if (engine.QuitRequested()) break;
        if (run.maxSeconds && engine.Time().time + 1e-9 >= *run.maxSeconds) break;
        if (run.beforeFrame && !run.beforeFrame()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a breakpoint) must not fast-forward the race.
        const float deltaTime = run.fixedFrameTime.value_or(
            std::clamp(float(double(now - last) / frequency), 0.001f, 0.1f));
        last = now;

        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.Frame(deltaTime);
        // The back buffer still holds this frame until the swap.
        if (run.screenshot && run.maxSeconds && engine.Time().time + 1e-9 >= *run.maxSeconds) {
            if (const auto written = engine::WriteFramebufferPng(*run.screenshot, width, height);
                !written) {
                engine::Log::Error(written.Error());
                return false;
            }
            engine::Log::Write("screenshot written to " + *run.screenshot);
            return true;
        }
        SDL_GL_SwapWindow(window_);
        // The frame before this one must be drawn before this one is queued behind it.
        if (auto* previous = static_cast<GLsync>(inFlight_)) {
            glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
            glDeleteSync(previous);
        }
        inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (frameTimes)
            frameTimes << 1000.0 * double(SDL_GetPerformanceCounter() - now) / frequency
                       << (engine.Scenes().Activations() != loadsSeen ? " load\n" : "\n");
        loadsSeen = engine.Scenes().Activations();

        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        if (!run.fixedFrameTime && spent < 1.0 / 60.0)
            SDL_Delay(Uint32((1.0 / 60.0 - spent) * 1000.0));
    }
    if (run.frameTimes && !frameTimes.flush()) {
        engine::Log::Error("cannot write frame times to " + *run.frameTimes);
        return false;
    }
    if (!run.screenshot) return true;
    engine::Log::Error("no screenshot: the run ended before --max-seconds");
    return false;
}

}  // namespace app
