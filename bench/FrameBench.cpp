// The engine's steady frame allocates nothing: raising an event, resuming a
// routine, and a whole frame of an idle level. Each benchmark reports
// "allocs/iter", which must read 0.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/FirstLevel.h"
#include "engine/Engine.h"
#include "engine/events/StaticEvent.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

struct Listener {
    int sum = 0;
    void OnValue(int value) { sum += value; }
};

void BM_EventRaise(benchmark::State& state) {
    engine::StaticEvent<int> event;
    std::vector<Listener> listeners(size_t(state.range(0)));
    for (Listener& listener : listeners) event.Subscribe<&Listener::OnValue>(&listener);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) event.Raise(1);
    bench::ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(16);

// A behaviour whose routine waits a frame, over and over.
class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    void Start() override { StartRoutine(Tick()); }

private:
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
};

void BM_RoutineFrame(benchmark::State& state) {
    engine::Engine engine(engine::EngineOptions{PD_FIXTURES_DIR "/content", true});
    engine.Scenes().LoadScene("Empty");
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("Ticker")->AddComponent<Ticker>();
    for (int i = 0; i < 10; ++i) engine.Frame(kFrameTime);  // warm up
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine.Frame(kFrameTime);
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_RoutineFrame)->Arg(1)->Arg(100);

// The first level as a player's first launch; `started` runs the race instead of idling on the
// main screen.
void LevelFrames(benchmark::State& state, bool started) {
    bench::FirstLevel level(started);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) level.Engine().Frame(kFrameTime);
    bench::ReportAllocations(state, before);
}

void BM_IdleLevelFrame(benchmark::State& state) {
    LevelFrames(state, false);
}
BENCHMARK(BM_IdleLevelFrame);

// Two seconds of the race: runners, boxes, the rival's throws.
void BM_RaceFrame(benchmark::State& state) {
    LevelFrames(state, true);
}
BENCHMARK(BM_RaceFrame)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
