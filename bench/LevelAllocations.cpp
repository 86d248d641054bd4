// Heap allocations per frame over every shipped level, each played headless by
// its own script from a fresh launch, as a player's sitting would go. For each
// level: the most any racing frame allocates after the race's first frame
// (the goal is 0), and apart from it the frames that load or unload a scene or
// save the progress, the menus before and after the race, and the test driver
// (the play script's steps, run between frames). Bullet's allocations count too:
// the engine's recycled memory for Bullet takes new blocks through operator new.
// No trace is written: the frames are told apart by listening to the game.
//
// usage: bench_LevelAllocations [--where] [--content DIR] [LEVEL...]
//   --where    also prints the call stacks of the allocations in racing frames
//   --content  plays the levels of that content folder, with their scripts (default the shipped)
#include <cxxabi.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/levels/LevelList.h"
#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFrames = 1 << 18;
constexpr int kStackDepth = 14;

struct FrameRecord {
    uint64_t begin = 0, end = 0;  // the allocation count as the frame begins and ends
    bool racing = false;          // the frame began with the level started
    bool loadOrSave = false;
};

struct Stack {
    void* frames[kStackDepth];
    int depth;
    uint64_t frame;
};

// Filled without allocating while the levels run.
struct Recorder {
    std::vector<FrameRecord> frames;
    std::vector<Stack> stacks;
    bool where = false;
    bool inFrame = false;
    uint64_t frame = 0;

    Recorder() {
        frames.reserve(kMaxFrames);
        stacks.reserve(1 << 16);
    }
    FrameRecord* Current() { return frame < frames.size() ? &frames[frame] : nullptr; }
};

Recorder& Record() {
    static Recorder recorder;
    return recorder;
}

void NoteStack() {
    Recorder& record = Record();
    const FrameRecord* current = record.Current();
    if (!record.inFrame || !current || !current->racing ||
        record.stacks.size() == record.stacks.capacity())
        return;
    Stack& stack = record.stacks.emplace_back();
    stack.depth = backtrace(stack.frames, kStackDepth);
    stack.frame = record.frame;
}

class FrameBegins : public engine::EngineSystem {
public:
    explicit FrameBegins(engine::Engine& engine) : EngineSystem(engine) {
        engine.Scenes().onSceneLoaded = [](const std::string&) { MarkLoadOrSave(); };
        engine.Scenes().onSceneUnloaded = [](const std::string&) { MarkLoadOrSave(); };
        engine::SettingsStore::Current().onFlush = [](const engine::SettingsStore::Entries&) {
            MarkLoadOrSave();
        };
    }
    ~FrameBegins() override { engine::SettingsStore::Current().onFlush = nullptr; }

    void BeginFrame() override {
        Recorder& record = Record();
        record.frame = engine_.Time().frameCount;
        if (record.frame >= kMaxFrames) return;
        if (record.frames.size() <= record.frame) record.frames.resize(record.frame + 1);
        FrameRecord& current = record.frames[record.frame];
        current.begin = bench::AllocationCount();
        current.racing = game::GameManager::IsLevelStarted();
        record.inFrame = true;
    }

private:
    static void MarkLoadOrSave() {
        if (FrameRecord* current = Record().Current()) current->loadOrSave = true;
    }
};
PD_REGISTER_ENGINE_SYSTEM(FrameBegins, -1000);

class FrameEnds : public engine::EngineSystem {
public:
    using EngineSystem::EngineSystem;
    void Render() override {
        Recorder& record = Record();
        if (FrameRecord* current = record.Current()) current->end = bench::AllocationCount();
        record.inFrame = false;
    }
};
PD_REGISTER_ENGINE_SYSTEM(FrameEnds, 1000000);

std::vector<std::string> LevelList(const std::string& content) {
    engine::Engine engine(engine::EngineOptions{content, true});
    return app::ReadLevelList(engine.GetContent()).ValueOr({}).levels;
}

struct Worst {
    uint64_t allocations = 0;
    uint64_t frame = 0;
    void Note(uint64_t count, uint64_t at) {
        if (frame == 0 || count > allocations) *this = {count, at};
    }
};

std::string Symbol(void* address) {
    char** names = backtrace_symbols(&address, 1);
    std::string text = names ? names[0] : "?";
    std::free(names);
    // "binary(mangled+0x12) [0x...]": the function's name, readable.
    const size_t open = text.find('('), plus = text.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && readable) text = readable;
    std::free(readable);
    return text.size() > 160 ? text.substr(0, 160) + "..." : text;
}

// The racing frames' call sites, most allocations first: a few callers of each,
// from the first frame outside the allocators.
void PrintWhere(const std::vector<bool>& counted) {
    constexpr int kShown = 6;
    std::map<std::string, std::vector<uint64_t>> bySite;
    for (const Stack& stack : Record().stacks) {
        if (stack.frame >= counted.size() || !counted[stack.frame]) continue;
        std::string site;
        int shown = 0;
        for (int i = 0; i < stack.depth && shown < kShown; ++i) {
            const std::string name = Symbol(stack.frames[i]);
            // The watcher, the counter and the allocators themselves.
            const bool allocator = i < 3 || name.find("operator new") != std::string::npos ||
                                   name.find("libLinearMath") != std::string::npos ||
                                   name.find("libstdc++") != std::string::npos;
            if (allocator && shown == 0) continue;
            site += "      " + name + "\n";
            ++shown;
        }
        bySite[site].push_back(stack.frame);
    }
    std::vector<std::pair<std::string, std::vector<uint64_t>>> sites(bySite.begin(), bySite.end());
    std::sort(sites.begin(), sites.end(),
              [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    for (const auto& [site, at] : sites) {
        std::vector<uint64_t> distinct = at;
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        const size_t frames = distinct.size();
        std::printf("  %zu allocations in %zu frames, the first in frame %llu:\n%s", at.size(),
                    frames, static_cast<unsigned long long>(at.front()), site.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> levels;
    std::string content = PD_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--where") == 0)
            Record().where = true;
        else if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc)
            content = argv[++i];
        else
            levels.push_back(argv[i]);
    }
    if (levels.empty()) levels = LevelList(content);
    if (Record().where) {
        void* warm[2];
        backtrace(warm, 2);  // its first call loads what it needs
        bench::SetAllocationWatcher(NoteStack);
    }

    const fs::path work =
        fs::temp_directory_path() / ("pd-level-allocations-" + std::to_string(::getpid()));
    std::printf("%-8s %7s %9s %9s %14s %10s %11s\n", "level", "racing", "race_max", "at_frame",
                "load_save_max", "menus_max", "driver_max");
    int status = 0;
    for (const std::string& level : levels) {
        const fs::path folder = work / level;
        fs::create_directories(folder / "data");
        app::Options options;
        options.headless = true;
        options.contentDir = content;
        options.dataDir = (folder / "data").string();
        options.level = level;
        options.script = content + "/scripts/" + level + ".json";
        Record().frames.clear();
        Record().stacks.clear();
        {
            // The game's own account of the run goes nowhere: the table is the output.
            std::fflush(stdout);
            const int out = dup(STDOUT_FILENO);
            std::freopen("/dev/null", "w", stdout);
            app::Application application(options);
            if (application.Run() != 0) status = 1;
            std::fflush(stdout);
            dup2(out, STDOUT_FILENO);
            close(out);
        }
        const std::vector<FrameRecord>& frames = Record().frames;
        Worst race, loadSave, menus, driver;
        uint64_t racing = 0;
        bool firstRacingFrame = true;
        std::vector<bool> counted(frames.size(), false);
        for (uint64_t frame = 1; frame < frames.size(); ++frame) {
            const FrameRecord& record = frames[frame];
            const uint64_t count = record.end - record.begin;
            if (frame + 1 < frames.size()) driver.Note(frames[frame + 1].begin - record.end, frame);
            if (record.loadOrSave)
                loadSave.Note(count, frame);
            else if (record.racing && firstRacingFrame)
                firstRacingFrame = false, menus.Note(count, frame);
            else if (record.racing)
                ++racing, race.Note(count, frame), counted[frame] = true;
            else
                menus.Note(count, frame);
        }
        const std::string at = race.allocations ? std::to_string(race.frame) : "-";
        std::printf("%-8s %7llu %9llu %9s %14llu %10llu %11llu\n", level.c_str(),
                    static_cast<unsigned long long>(racing),
                    static_cast<unsigned long long>(race.allocations), at.c_str(),
                    static_cast<unsigned long long>(loadSave.allocations),
                    static_cast<unsigned long long>(menus.allocations),
                    static_cast<unsigned long long>(driver.allocations));
        if (Record().where) PrintWhere(counted);
        std::fflush(stdout);
    }
    fs::remove_all(work);
    return status;
}
