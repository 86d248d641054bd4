// Heap allocations per frame over every shipped level, each played headless by
// its own script from a fresh launch, as a player's sitting would go. For each
// level: the most any racing frame allocates after the race's first frame
// (the goal is 0), and apart from it the frames that load a scene or save the
// progress, and the menus before and after the race.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "game/core/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

// The allocation count at the start of every frame, kept without allocating.
std::vector<uint64_t>& FrameMarks() {
    static std::vector<uint64_t> marks = [] {
        std::vector<uint64_t> reserved;
        reserved.reserve(1 << 20);
        return reserved;
    }();
    return marks;
}

class FrameAllocationMarks : public engine::EngineSystem {
public:
    using EngineSystem::EngineSystem;
    void BeginFrame() override {
        if (FrameMarks().size() < FrameMarks().capacity())
            FrameMarks().push_back(bench::AllocationCount());
    }
};
PD_REGISTER_ENGINE_SYSTEM(FrameAllocationMarks, -1000);

std::vector<std::string> LevelList() {
    engine::Engine engine(engine::EngineOptions{PD_CONTENT_DIR, true});
    engine::Content& content = engine.GetContent();
    std::vector<engine::ContentError> errors;
    engine::Scene scene(content.FirstScene());
    if (content.BuildScene(content.FirstScene(), scene, errors))
        for (const auto& object : scene.Objects())
            if (const auto* loader = object->GetComponent<game::SceneLoader>())
                return loader->sceneNames;
    return {};
}

struct Worst {
    uint64_t allocations = 0;
    uint64_t frame = 0;
    void Note(uint64_t count, uint64_t at) {
        if (frame == 0 || count > allocations) *this = {count, at};
    }
};

}  // namespace

int main() {
    const fs::path work =
        fs::temp_directory_path() / ("pd-level-allocations-" + std::to_string(::getpid()));
    std::printf("%-8s %7s %12s %10s %14s %12s\n", "level", "racing", "race_max", "at_frame",
                "load_save_max", "menus_max");
    int status = 0;
    for (const std::string& level : LevelList()) {
        const fs::path folder = work / level;
        fs::create_directories(folder / "data");
        app::Options options;
        options.headless = true;
        options.contentDir = PD_CONTENT_DIR;
        options.dataDir = (folder / "data").string();
        options.level = level;
        options.script = std::string(PD_CONTENT_DIR) + "/scripts/" + level + ".json";
        options.trace = (folder / "trace.jsonl").string();
        FrameMarks().clear();
        {
            app::Application application(options);
            if (application.Run() != 0) status = 1;
        }
        // Frames that load a scene or flush the save, and where the race runs.
        std::vector<uint64_t> loadsAndSaves;
        uint64_t raceStart = 0, raceEnd = 0;
        std::ifstream trace(folder / "trace.jsonl");
        for (std::string line; std::getline(trace, line);) {
            const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
            if (!entry.is_object() || !entry.contains("frame")) continue;
            const uint64_t frame = entry["frame"];
            const std::string type = entry.value("type", "");
            const std::string state = entry.value("state", "");
            if (type == "sceneLoaded" || type == "settingsFlush") loadsAndSaves.push_back(frame);
            if (type == "levelState" && state == "LevelStarted" && raceStart == 0)
                raceStart = frame;
            if (type == "levelState" && (state == "LevelCompleted" || state == "LevelFailed") &&
                raceEnd == 0)
                raceEnd = frame;
        }
        // marks[f - 1] is taken as frame f begins, so frame f allocates marks[f] - marks[f - 1].
        const std::vector<uint64_t>& marks = FrameMarks();
        Worst race, loadSave, menus;
        uint64_t racing = 0;
        for (uint64_t frame = 1; frame < marks.size(); ++frame) {
            const uint64_t count = marks[frame] - marks[frame - 1];
            if (std::find(loadsAndSaves.begin(), loadsAndSaves.end(), frame) != loadsAndSaves.end())
                loadSave.Note(count, frame);
            else if (raceStart && frame > raceStart && (raceEnd == 0 || frame < raceEnd))
                ++racing, race.Note(count, frame);
            else
                menus.Note(count, frame);
        }
        std::printf("%-8s %7llu %12llu %10llu %14llu %12llu\n", level.c_str(),
                    static_cast<unsigned long long>(racing),
                    static_cast<unsigned long long>(race.allocations),
                    static_cast<unsigned long long>(race.frame),
                    static_cast<unsigned long long>(loadSave.allocations),
                    static_cast<unsigned long long>(menus.allocations));
    }
    fs::remove_all(work);
    return status;
}
