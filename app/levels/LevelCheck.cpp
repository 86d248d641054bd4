#include "app/levels/LevelCheck.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Application.h"
#include "app/automation/PlayScript.h"
#include "app/levels/LevelList.h"
#include "app/levels/ScriptShift.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/OutsideFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/shooting/CannonControl.h"
#include "game/shooting/ShootControl.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double kSlacks[] = {0.05, 0.1, 0.2, 0.4};
constexpr double kIdleSeconds = 120.0;  // far longer than any level takes
constexpr int kMaxWorkers = 4;

struct Level {
    std::string name;
    std::string kind = "?";
    std::string fault;  // why the level cannot be played at all
    Json script;
    Json won;               // the play by its own script
    Json idle;              // the play with no input
    int slack = -1;         // index into kSlacks of the largest move that still wins
    std::string slackLoss;  // the first move that lost
    bool slackDone = false;
};

struct Play {
    enum class Kind { Script, NoInput, Moved };
    size_t level;
    Kind kind;
    Json script;
    std::string about;  // "step 7 (tap) 0.2 s later"
    Json result;
};

int WorkerCount() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 2;
#else
    int cpus = 2;  // the browser build: no processor sets (and no processes to spread over)
#endif
    return std::max(1, std::min(cpus, kMaxWorkers));
}

// A level that could not be played has no result at all: no win either.
bool Won(const Json& result) {
    return result.is_object() && result.value("levelState", "") == "LevelCompleted" &&
           !result.contains("error");
}

// One play in a process of its own, so each starts from a fresh process's
// state, as a player's launch does.
[[noreturn]] void PlayInChild(const Options& base, const std::string& level,
                              const fs::path& scriptFile, const fs::path& resultFile) {
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, 1);
        dup2(quiet, 2);
    }
    Options options;
    options.headless = true;
    options.contentDir = base.contentDir;
    options.frameTime = base.frameTime;
    options.seed = base.seed;
    options.level = level;
    options.script = scriptFile.string();
    options.stopAtLevelEnd = true;
    options.maxSeconds = kIdleSeconds;
    Json account;
    {
        Application application(options);
        application.Run();
        account = application.RunAccount();
    }
    std::ofstream(resultFile) << account.dump();
    std::fflush(nullptr);
    _exit(0);
}

void RunPlays(std::vector<Play>& plays, std::vector<Level>& levels, const Options& options,
              const fs::path& folder) {
    const int workers = WorkerCount();
    std::map<pid_t, size_t> running;
    size_t next = 0;
    std::fflush(nullptr);
    while (next < plays.size() || !running.empty()) {
        while (next < plays.size() && int(running.size()) < workers) {
            const fs::path script = folder / ("play-" + std::to_string(next) + ".json");
            const fs::path result = folder / ("result-" + std::to_string(next) + ".json");
            std::ofstream(script) << plays[next].script.dump(1);
            const pid_t pid = fork();
            if (pid == 0) PlayInChild(options, levels[plays[next].level].name, script, result);
            if (pid < 0) {
                plays[next].result = {{"error", "cannot start a worker process"}};
            } else {
                running[pid] = next;
            }
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end()) continue;
        Play& play = plays[it->second];
        const fs::path result = folder / ("result-" + std::to_string(it->second) + ".json");
        const engine::Result<Json> read = engine::ReadJsonFile(result);
        if (read && read->is_object())
            play.result = *read;
        else
            play.result = {
                {"error", WIFSIGNALED(status)
                              ? "the play crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                              : "the play left no result"}};
        running.erase(it);
    }
}

std::string Describe(const ScriptStep& step) {
    return step.label + (step.object ? " " + *step.object : "");
}

// What each level is and its script, from the content; faults for the table.
std::vector<Level> ReadLevels(const Options& options, std::string& error) {
    std::vector<Level> levels;
    engine::Engine engine(engine::EngineOptions{options.contentDir, true});
    engine::Content& content = engine.GetContent();
    const engine::Result<LevelList> list = ReadLevelList(content);
    if (!list) {
        error = list.Error();
        return levels;
    }
    for (const std::string& name : *list) {
        Level level;
        level.name = name;
        std::vector<engine::ContentError> errors;
        engine::Scene scene(name);
        if (engine::IsMissing(content.ScenePath(name))) {
            level.fault = "no scene scenes/" + name + ".json";
        } else if (!content.BuildScene(name, scene, errors)) {
            level.fault = errors.empty() ? "the scene cannot be built" : errors.front().ToString();
        } else {
            bool touch = false, cannon = false;
            for (const auto& object : scene.Objects()) {
                touch = touch || object->GetComponent<game::ShootControl>();
                cannon = cannon || object->GetComponent<game::CannonControl>();
            }
            level.kind = touch && cannon ? "both" : touch ? "touch" : cannon ? "cannon" : "none";
        }
        const std::string scriptFile = LevelScriptPath(options.contentDir, name);
        const engine::Result<Json> script = engine::ReadJsonFile(scriptFile);
        if (level.fault.empty() && !script)
            level.fault = !engine::IsMissing(scriptFile)
                              ? "scripts/" + name + ".json: " + script.Error()
                              : "no play script scripts/" + name + ".json";
        else if (level.fault.empty() && !ParsePlayScript(script->dump(), scriptFile))
            level.fault = ParsePlayScript(script->dump(), scriptFile).Error();
        else if (script)
            level.script = *script;
        levels.push_back(std::move(level));
    }
    return levels;
}

std::string Boxes(const Json& runner) {
    if (!runner.is_object()) return "-";
    return std::to_string(runner.value("collectedBoxes", 0)) + "/" +
           std::to_string(runner.value("filledBoxes", 0));
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

std::string Outcome(const Json& result) {
    if (result.contains("error")) return "error";
    const std::string state = result.value("levelState", "?");
    return state == "LevelCompleted" ? "won" : state == "LevelFailed" ? "lost" : "unfinished";
}

}  // namespace

int CheckLevels(const Options& options) {
    const auto begin = std::chrono::steady_clock::now();
    std::string error;
    std::vector<Level> levels = ReadLevels(options, error);
    if (levels.empty()) {
        engine::Log::Error("--check-levels: " + error);
        return 1;
    }
    std::error_code noTemp;
    const fs::path temp = fs::temp_directory_path(noTemp);
    std::string pattern = (temp / "parcel-dash-check-XXXXXX").string();
    if (noTemp || !mkdtemp(pattern.data())) {
        engine::Log::Error("--check-levels: cannot make a work folder in " + temp.string());
        return 1;
    }
    const fs::path folder = pattern;

    // First each level by its own script and with no input, then its script
    // with one input step moved at a time, by growing amounts while it wins.
    std::vector<Play> plays;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].fault.empty()) continue;
        plays.push_back({i, Play::Kind::Script, levels[i].script, "script", {}});
        plays.push_back(
            {i, Play::Kind::NoInput, WithoutInput(levels[i].script, kIdleSeconds), "no input", {}});
    }
    RunPlays(plays, levels, options, folder);
    for (const Play& play : plays)
        (play.kind == Play::Kind::Script ? levels[play.level].won : levels[play.level].idle) =
            play.result;

    for (int round = 0; round < int(std::size(kSlacks)); ++round) {
        std::vector<Play> moves;
        for (size_t i = 0; i < levels.size(); ++i) {
            Level& level = levels[i];
            if (!level.fault.empty() || level.slackDone || !Won(level.won)) continue;
            const PlayScript parsed = ParsePlayScript(level.script.dump(), level.name).Value();
            for (size_t step : RaceInputSteps(level.script))
                for (double sign : {-1.0, 1.0}) {
                    char about[160];
                    std::snprintf(about, sizeof about, "moving %s %g s %s",
                                  Describe(parsed.steps[step]).c_str(), kSlacks[round],
                                  sign < 0 ? "earlier" : "later");
                    moves.push_back({i,
                                     Play::Kind::Moved,
                                     ShiftStep(level.script, step, sign * kSlacks[round]),
                                     about,
                                     {}});
                }
        }
        if (moves.empty()) break;
        RunPlays(moves, levels, options, folder);
        std::map<size_t, std::string> lost;
        for (const Play& move : moves)
            if (!Won(move.result) && !lost.count(move.level))
                lost[move.level] = move.about + " " + Outcome(move.result);
        for (size_t i = 0; i < levels.size(); ++i) {
            Level& level = levels[i];
            if (level.slackDone || !Won(level.won)) continue;
            if (lost.count(i)) {
                level.slackDone = true;
                level.slackLoss = lost[i];
            } else {
                level.slack = round;
            }
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    std::vector<std::string> faults;
    std::printf("%-10s %-7s %-7s %8s %7s %9s %9s %-9s %s\n", "level", "kind", "script", "time",
                "frames", "you", "rival", "no input", "slack");
    for (const Level& level : levels) {
        if (!level.fault.empty()) {
            std::printf("%-10s %-7s %s\n", level.name.c_str(), level.kind.c_str(),
                        level.fault.c_str());
            faults.push_back(level.name + ": " + level.fault);
            continue;
        }
        char slack[32] = "none";
        if (level.slack >= 0) std::snprintf(slack, sizeof slack, "%g s", kSlacks[level.slack]);
        std::printf("%-10s %-7s %-7s %7.2fs %7lld %9s %9s %-9s %s\n", level.name.c_str(),
                    level.kind.c_str(), Outcome(level.won).c_str(), level.won.value("time", 0.0),
                    level.won.value("frames", 0LL), Boxes(level.won["player"]).c_str(),
                    Boxes(level.won["rival"]).c_str(), Outcome(level.idle).c_str(), slack);
        const std::string script = "scripts/" + level.name + ".json";
        if (!Won(level.won))
            faults.push_back(
                level.name + ": " + script + " does not win it: " +
                (level.won.contains("error")
                     ? level.won["error"].get<std::string>()
                     : "the race ends " + Outcome(level.won) + " at " +
                           Seconds(level.won.value("time", 0.0)) +
                           (level.won.contains("lost") ? ": " + level.won["lost"].get<std::string>()
                                                       : "")));
        if (Won(level.idle))
            faults.push_back(level.name +
                             ": won without input (after the start, no tap, "
                             "press or stick)");
        if (!level.slackLoss.empty())
            std::printf("           slack: %s\n", level.slackLoss.c_str());
    }
    for (const std::string& fault : faults) std::printf("FAULT %s\n", fault.c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%zu levels checked in %.1f s with %d worker processes, %zu faults\n",
                levels.size(), seconds, WorkerCount(), faults.size());
    return faults.empty() ? 0 : 1;
}

}  // namespace app
