// What recording a sitting costs a racing frame: the first level's race, each frame with a finger
// dragging across the screen, bare and recorded (the events, the time step, and the state digest
// every second of game time). The recorded frame's "allocs/iter" must read 0, as the bare one's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/replay/Recorder.h"
#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/input/Gamepads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

SDL_Event FingerAt(int frame) {
    SDL_Event event{};
    event.type = SDL_FINGERMOTION;
    event.tfinger.fingerId = 1;
    event.tfinger.x = float(frame % 100) / 100.0f;
    event.tfinger.y = 0.5f;
    return event;
}

void RaceFrames(benchmark::State& state, bool recorded) {
    auto store = engine::SettingsStore::InMemory();
    engine::SettingsStore::SetCurrent(store.get());
    engine::RecordingAnalytics analytics;
    engine::Analytics::SetCurrent(&analytics);
    {
        engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
        engine.Scenes().LoadScene(engine.GetContent().FirstScene());
        for (int i = 0; i < 60; ++i) engine.Frame(kFrameTime);  // warm up
        game::GameManager::SetLevelState(game::LevelState::LevelStarted);
        for (int i = 0; i < 60; ++i) engine.Frame(kFrameTime);
        auto recorder = app::Recorder::Open("/dev/null", app::RecordingHeader{});
        int frame = 0;
        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) {
            if (recorded) (*recorder)->Event(FingerAt(frame++));
            engine.Frame(kFrameTime);
            if (!recorded) continue;
            (*recorder)->Frame(kFrameTime, engine::Gamepads::Current().SdlControllers());
            (*recorder)->AfterFrame(engine);
        }
        bench::ReportAllocations(state, before);
    }
    game::GameManager::ResetStatics();
    engine::Analytics::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
}

// Ten seconds of the race, so that ten digests fall in it.
void BM_RaceFrame(benchmark::State& state) {
    RaceFrames(state, false);
}
BENCHMARK(BM_RaceFrame)->Iterations(600);

void BM_RecordedRaceFrame(benchmark::State& state) {
    RaceFrames(state, true);
}
BENCHMARK(BM_RecordedRaceFrame)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
