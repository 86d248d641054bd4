/*
 * Opens an SDL window with an OpenGL context and runs the frame loop on it. Open must have
 * succeeded before Run is called, as Loop uses the window and its context unchecked. Each pass
 * feeds events to the FrameDriver, steps it, lets it read the drawn picture, shows that picture
 * and then waits for the GPU and the clock. The loop ends when Step or Drawn says so, and Run then
 * releases the GPU objects while the context still exists.
 */
#include "app/WindowLoop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/FrameDriver.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/Renderer.h"

namespace app {
namespace {
constexpr GLuint64 kFrameWaitNanoseconds =
    1'000'000'000;  // a hung driver still lets the loop go on
}  // namespace

// The context goes before its window. A failed Open leaves `window_` null and has already shut
// video down, so nothing is shut down twice.
WindowLoop::~WindowLoop() {
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool WindowLoop::Open(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL reads these attributes when the window and context are made, so they must be set first.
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
        // Cleared so that the destructor does not destroy the window again.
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

int WindowLoop::Run(engine::Engine& engine, FrameDriver& driver) {
    Loop(driver);
    // The fence and the renderer's objects belong to the context, which lives until the
    // destructor. Finish comes last, so what it calls runs after the GPU objects are gone.
    if (inFlight_) glDeleteSync(static_cast<GLsync>(inFlight_));
    inFlight_ = nullptr;
    if (auto* renderer = engine.GetSystem<engine::Renderer>()) renderer->ReleaseGpu();
    return driver.Finish();
}

void WindowLoop::Loop(FrameDriver& driver) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        // Touches, the camera and the UI all measure the screen in window pixels.
        engine::Screen::SetSize(windowWidth, windowHeight);
        SDL_Event event;
        while (SDL_PollEvent(&event)) driver.Feed(event, windowWidth, windowHeight);

        // Each step covers the time from the last such reading to this one, waiting included.
        const Uint64 now = SDL_GetPerformanceCounter();
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        glViewport(0, 0, width, height);
        if (!driver.Step(float(double(now - last) / frequency))) return;
        last = now;
        // Must come before the swap, after which the back buffer's contents are undefined.
        if (!driver.Drawn(width, height)) return;
        SDL_GL_SwapWindow(window_);
        // The frame before this one must be drawn before this one is queued behind it.
        if (auto* previous = static_cast<GLsync>(inFlight_)) {
            // The flush bit sends off queued commands, without which the fence might not be
            // reached. After the time limit the fence is dropped and the loop goes on.
            glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
            glDeleteSync(previous);
        }
        inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        driver.Shown(1000.0 * spent);
        if (!driver.RunsFixedFrames() && spent < 1.0 / 60.0)
            SDL_Delay(Uint32((1.0 / 60.0 - spent) * 1000.0));
    }
}

}  // namespace app
