// The window loop of the browser build: the canvas of the page with a WebGL 2
// context, one frame for each animation frame of the browser.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "GpuFrameTimer.h"
#include "app/FrameDriver.h"
#include "app/WindowLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/DynamicResolution.h"

namespace app {
namespace {

// What the frames need once main has returned to the page.
struct BrowserRun {
    SDL_Window* window = nullptr;
    FrameDriver* driver = nullptr;
    double lastMilliseconds = 0.0;
    bool unpaced = false;
    // Off for unpaced runs (scripts, screenshots): they draw at the full resolution.
    std::optional<engine::DynamicResolution> resolution;
    GpuFrameTimer gpuTimer;
    // The page's count of safe-area changes last taken (web/page/phone.js).
    int safeAreaVersion = 0;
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

// The phone's safe area, in CSS pixels as the screen is measured: taken again once the page
// has read a new one (on a turn or a resize).
void FollowSafeArea(BrowserRun& state) {
    const int version = EM_ASM_INT({ return window.pdSafeArea ? window.pdSafeArea.version : 0; });
    if (version == state.safeAreaVersion) return;
    state.safeAreaVersion = version;
    const auto inset = [](int side) {
        return EM_ASM_INT({ return window.pdSafeArea.insets[$0] | 0; }, side);
    };
    const engine::SafeAreaInsets insets{inset(0), inset(1), inset(2), inset(3)};
    engine::Screen::SetSafeArea(insets);
    engine::Log::Write("safe area " + std::to_string(insets.top) + "," +
                       std::to_string(insets.right) + "," + std::to_string(insets.bottom) + "," +
                       std::to_string(insets.left));
}

// False once the run is over.
bool Frame(BrowserRun& state) {
    FrameDriver& driver = *state.driver;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(state.window, &windowWidth, &windowHeight);
    engine::Screen::SetSize(windowWidth, windowHeight);
    FollowSafeArea(state);
    SDL_Event event;
    while (SDL_PollEvent(&event)) driver.Feed(event, windowWidth, windowHeight);

    const double now = emscripten_get_now();
    int width = 0, height = 0;
    // The canvas's own size: SDL's drawable size does not follow the dynamic resolution.
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    if (state.resolution) FollowResolution(state, windowWidth, windowHeight, width, height);
    glViewport(0, 0, width, height);
    state.gpuTimer.Begin();
    const bool stepped = driver.Step(float((now - state.lastMilliseconds) / 1000.0));
    state.gpuTimer.End();
    if (!stepped) return false;
    state.lastMilliseconds = now;
    if (const auto gpu = state.gpuTimer.Poll()) {
        EM_ASM(
            {
                if (Module.pdGpuTime) Module.pdGpuTime($0);
            },
            *gpu);
        if (state.resolution && state.resolution->OnGpuTime(*gpu)) TellPage(*state.resolution);
    }
    return driver.Drawn(width, height);
}

void OnAnimationFrame(void* argument) {
    auto& state = *static_cast<BrowserRun*>(argument);
    // Fixed frames (a script, a screenshot) do not wait for the display, as on the desktop:
    // the next one comes as soon as the browser is free. A page measuring the frame rate
    // (scripts/bench-web.sh) keeps them paced.
    if (state.driver->RunsFixedFrames() && !state.unpaced &&
        !EM_ASM_INT({ return Module.pdPaced ? 1 : 0; })) {
        state.unpaced = true;
        state.resolution.reset();
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    if (Frame(state)) {
        EM_ASM({
            if (Module.pdOnFrame) Module.pdOnFrame();
        });
        return;
    }
    emscripten_cancel_main_loop();
    const int code = state.driver->Finish();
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

int WindowLoop::Run(engine::Engine&, FrameDriver& driver) {
    BrowserRun& state = Current();
    state.window = window_;
    state.driver = &driver;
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
