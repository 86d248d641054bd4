// A level from its scene file to its first frame: the file read and parsed,
// every object and template copy built, the physics bodies made, and the
// first frame's start hooks. The goal is 5 ms for the largest shipped level.
// usage: bench_LevelLoadBench [--content DIR] [--level NAME] [benchmark flags]
//   (default the shipped content and its largest level)
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"

namespace {

std::string contentDir = PD_CONTENT_DIR;
std::string levelName;

// The level scene with the most bytes.
std::string LargestLevel() {
    std::string largest;
    uintmax_t size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir + "/scenes")) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Level", 0) != 0 || entry.file_size() <= size) continue;
        size = entry.file_size();
        largest = name;
    }
    return largest;
}

void BM_LevelLoad(benchmark::State& state) {
    auto store = engine::SettingsStore::InMemory();
    engine::SettingsStore::SetCurrent(store.get());
    engine::RecordingAnalytics analytics;
    engine::Analytics::SetCurrent(&analytics);
    const std::string level = levelName.empty() ? LargestLevel() : levelName;
    state.SetLabel(level);
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A fresh engine, so the scene and its templates are read from disk each time.
            engine::Engine engine(engine::EngineOptions{contentDir, true});
            state.ResumeTiming();
            engine.Scenes().LoadScene(level);
            engine.Frame(1.0f / 60.0f);
            state.PauseTiming();
        }
        game::GameManager::ResetStatics();
        state.ResumeTiming();
    }
    engine::Analytics::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--content" || arg == "--level") && i + 1 < argc)
            (arg == "--content" ? contentDir : levelName) = argv[++i];
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
