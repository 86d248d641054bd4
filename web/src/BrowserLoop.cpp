// The window loop of the browser build: the canvas of the page with a WebGL 2
// context, one frame for each animation frame of the browser.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "GpuFrameTimer.h"
#include "app/WindowLoop.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeed.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Screenshot.h"

namespace app {
namespace {

// What the frames need once main has returned to the page.
struct BrowserRun {
    SDL_Window* window = nullptr;
    engine::Engine* engine = nullptr;
    WindowRun run;
    double lastMilliseconds = 0.0;
    bool unpaced = false;
    // Off for unpaced runs (scripts, screenshots): they draw at the full resolution.
    std::optional<engine::DynamicResolution> resolution;
    GpuFrameTimer gpuTimer;
};

BrowserRun& Current() {
    static BrowserRun current;
    return current;
}

// The page keeps what the resolution learnt for the next visit, and shows the scale to benches.
void TellPage(const engine::DynamicResolution& resolution) {
    const engine::DynamicResolution::State learnt = resolution.Saved();
    EM_ASM(
        {
            if (Module.pdDrawingChanged) Module.pdDrawingChanged($0, $1);
        },
        learnt.scale, learnt.ceiling);
}

// The drawing buffer (`width` x `height`, the canvas's) follows the dynamic resolution; the
// canvas's size on the page does not change, the browser scales the picture up to it.
void FollowResolution(BrowserRun& state, int windowWidth, int windowHeight, int& width,
                      int& height) {
    const double displayFrame = EM_ASM_DOUBLE({ return document.timeline.currentTime; });
    if (state.resolution->OnDisplayFrame(displayFrame)) TellPage(*state.resolution);
    const double pixels = emscripten_get_device_pixel_ratio() * state.resolution->Scale();
    const int wanted = std::max(1, int(std::lround(windowWidth * pixels)));
    const int wantedHeight = std::max(1, int(std::lround(windowHeight * pixels)));
    if (width == wanted && height == wantedHeight) return;
    emscripten_set_canvas_element_size("#canvas", wanted, wantedHeight);
    width = wanted;
    height = wantedHeight;
}

// False once the run is over; `ok` is false when a screenshot was asked for and not written.
bool Frame(BrowserRun& state, bool& ok) {
    engine::Engine& engine = *state.engine;
    const WindowRun& run = state.run;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(state.window, &windowWidth, &windowHeight);
    engine::Screen::SetSize(windowWidth, windowHeight);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) engine.Quit();
        engine::FeedSdlEvent(engine::Input::Current(), event, windowWidth, windowHeight);
    }
    if (engine.QuitRequested()) return false;
    if (run.maxSeconds && engine.Time().runTime + 1e-9 >= *run.maxSeconds) {
        if (run.screenshot) {
            engine::Log::Error("no screenshot: the run ended before --max-seconds");
            ok = false;
        }
        return false;
    }
    if (run.beforeFrame && !run.beforeFrame()) return false;

    const double now = emscripten_get_now();
    // A tab in the background gets no frames: coming back must not fast-forward the race.
    const float deltaTime = run.fixedFrameTime.value_or(
        std::clamp(float((now - state.lastMilliseconds) / 1000.0), 0.001f, 0.1f));
    state.lastMilliseconds = now;

    int width = 0, height = 0;
    // The canvas's own size: SDL's drawable size does not follow the dynamic resolution.
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    if (state.resolution) FollowResolution(state, windowWidth, windowHeight, width, height);
    glViewport(0, 0, width, height);
    glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
    state.gpuTimer.Begin();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    engine.Frame(deltaTime);
    state.gpuTimer.End();
    if (const auto gpu = state.gpuTimer.Poll()) {
        EM_ASM(
            {
                if (Module.pdGpuTime) Module.pdGpuTime($0);
            },
            *gpu);
        if (state.resolution && state.resolution->OnGpuTime(*gpu)) TellPage(*state.resolution);
    }
    if (run.screenshot && run.maxSeconds && engine.Time().runTime + 1e-9 >= *run.maxSeconds) {
        const auto written = engine::WriteFramebufferPng(*run.screenshot, width, height);
        ok = bool(written);
        if (ok)
            engine::Log::Write("screenshot written to " + *run.screenshot);
        else
            engine::Log::Error(written.Error());
        return false;
    }
    return true;
}

void OnAnimationFrame(void* argument) {
    auto& state = *static_cast<BrowserRun*>(argument);
    // Fixed frames (a script, a screenshot) do not wait for the display, as on the desktop:
    // the next one comes as soon as the browser is free. A page measuring the frame rate
    // (scripts/bench-web.sh) keeps them paced.
    if (state.run.fixedFrameTime && !state.unpaced &&
        !EM_ASM_INT({ return Module.pdPaced ? 1 : 0; })) {
        state.unpaced = true;
        state.resolution.reset();
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    bool ok = true;
    if (Frame(state, ok)) {
        EM_ASM({
            if (Module.pdOnFrame) Module.pdOnFrame();
        });
        return;
    }
    emscripten_cancel_main_loop();
    const int code = state.run.ended(ok);
    // The last frame stays on the canvas; the page learns how the run ended.
    EM_ASM(
        {
            if (Module.pdEnded) Module.pdEnded($0);
        },
        code);
}

}  // namespace

WindowLoop::~WindowLoop() = default;

// The size asked for is the desktop window's; in the browser the page sets it.
bool WindowLoop::Open(const char* title, int, int) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The canvas fills the page (web/shell.html); the window takes its size in CSS pixels and
    // draws at the device's pixel ratio.
    double cssWidth = 390, cssHeight = 844;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    window_ = SDL_CreateWindow(title, 0, 0, int(cssWidth), int(cssHeight),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Log::Error(std::string("cannot open the canvas: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        engine::Log::Error(std::string("cannot create a WebGL 2 context: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Write(std::string("no gamepad support: ") + SDL_GetError());
    return true;
}

int WindowLoop::Run(engine::Engine& engine, const WindowRun& run) {
    BrowserRun& state = Current();
    state.window = window_;
    state.engine = &engine;
    state.run = run;
    state.lastMilliseconds = emscripten_get_now();
    // Never below a third of the device's pixels, nor below half the page's.
    const double ratio = emscripten_get_device_pixel_ratio();
    const auto saved = [](int which) {
        return float(EM_ASM_DOUBLE(
            { return Module.pdSavedDrawing ? Module.pdSavedDrawing($0) : 0; }, which));
    };
    const float savedScale = saved(0);
    state.resolution.emplace(
        float(std::max(1.0 / 3.0, 0.5 / ratio)),
        engine::DynamicResolution::State{savedScale > 0 ? savedScale : 1.0f, saved(1)});
    TellPage(*state.resolution);
    state.gpuTimer.Open();
    EM_ASM({
        if (Module.pdStarted) Module.pdStarted();
    });
    // Never returns: main's stack, and the application on it, stay as they are for the frames.
    emscripten_set_main_loop_arg(OnAnimationFrame, &state, 0, true);
    return 0;
}

}  // namespace app
