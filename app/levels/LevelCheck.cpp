/*
 * Checks that the listed levels can be won by their scripts, cannot be won without input, and
 * leave wide enough windows for each input. CheckLevels reads the levels, plays each one twice,
 * then measures the windows of those whose script won, and prints a table or JSON. Every play runs
 * in a forked child that hands its result back through a JSON file in a temporary work folder.
 * Level indexes tie plays, trials and results to the level table, and a level with a fault is
 * never played but still appears in the output.
 */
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
#include "app/levels/RampReport.h"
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

// Serves both as the time limit of every play and as the length given to the script without input.
constexpr double kIdleSeconds = 120.0;  // far longer than any level takes
constexpr int kMaxWorkers = 4;

// Filled in stages: ReadLevels sets the name, kind, fault and script, CheckLevels the two results,
// and MeasureRamps the ramp. With a fault set, the later stages are skipped and their fields stay
// null or empty.
struct Level {
    std::string name;
    std::string kind = "?";
    std::string fault;  // why the level cannot be played at all
    Json script;
    Json won;                     // the play by its own script
    Json idle;                    // the play with no input
    std::optional<RampRow> ramp;  // its windows, when its script wins
};

// One job for RunPlays: level indexes the vector of levels, and result is filled in when the play
// ends.
struct Play {
    size_t level;
    Json script;
    Json result;
};

int WorkerCount() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the processors this process may run on, which can be fewer than the machine has.
    // Eight give 4 workers through the cap, and the result is never below 1.
    int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 2;
#else
    int cpus = 2;  // the browser build: no processor sets (and no processes to spread over)
#endif
    return std::max(1, std::min(cpus, kMaxWorkers));
}

// A level that could not be played has no result at all: no win either.
bool Won(const Json& result) {
    // The type is tested first because value() throws on anything but an object, and an unplayed
    // level's result is null. A run that completed the level but also reports an error is not a
    // win.
    return result.is_object() && result.value("levelState", "") == "LevelCompleted" &&
           !result.contains("error");
}

// One play in a process of its own, so each starts from a fresh process's
// state, as a player's launch does.
[[noreturn]] void PlayInChild(const Options& base, const std::string& level,
                              const fs::path& scriptFile, const fs::path& resultFile) {
    // Silences the play's own output, which would otherwise mix with the table or break the JSON
    // the parent prints.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, 1);
        dup2(quiet, 2);
    }
    // Frame time and seed are the same for every play, so two plays differ only in level and
    // script.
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
        // The scope destroys the application before the account is written, so a play that crashes
        // in teardown never writes a result.
        Application application(options);
        application.Run();
        account = application.RunAccount();
    }
    // The temporary stream closes at the end of this statement, so the file is complete before
    // _exit, which runs no destructors.
    std::ofstream(resultFile) << account.dump();
    std::fflush(nullptr);
    // Leaves without running the exit handlers and static destructors that the child inherited
    // from its parent.
    _exit(0);
}

// A play's error names the author's script, not the copy the play ran.
Json AsAuthored(Json result, const fs::path& copy, const std::string& level) {
    if (!result.contains("error") || !result["error"].is_string()) return result;
    std::string error = result["error"];
    const std::string path = copy.string();
    // Searching backwards from position 0 can match only at the start, so this replaces the path
    // as a prefix and leaves other errors as they are.
    if (error.rfind(path, 0) == 0) error.replace(0, path.size(), "scripts/" + level + ".json");
    result["error"] = error;
    return result;
}

// Keeps up to WorkerCount children running and refills a slot as each one ends. Plays may finish
// in any order; running maps each child's process id back to its play, so results land in the
// right entry. Returns when every play has a result or an error.
void RunPlays(std::vector<Play>& plays, std::vector<Level>& levels, const Options& options,
              const fs::path& folder) {
    const int workers = WorkerCount();
    std::map<pid_t, size_t> running;
    size_t next = 0;
    // Output still buffered here would be copied into every child by fork, so it is written out
    // first.
    std::fflush(nullptr);
    while (next < plays.size() || !running.empty()) {
        while (next < plays.size() && int(running.size()) < workers) {
            const fs::path script = folder / ("play-" + std::to_string(next) + ".json");
            const fs::path result = folder / ("result-" + std::to_string(next) + ".json");
            std::ofstream(script) << plays[next].script.dump(1);
            const pid_t pid = fork();
            // The child never returns from this call, so only the parent reaches the code below.
            if (pid == 0) PlayInChild(options, levels[plays[next].level].name, script, result);
            if (pid < 0) {
                // A play that could not start gets an error and counts as not won; the loop goes
                // on to the next one.
                plays[next].result = {{"error", "cannot start a worker process"}};
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // Happens when no child could be started for the plays that were left: there is nothing to
        // wait for, and the loop condition decides what comes next.
        if (running.empty()) continue;
        int status = 0;
        // Waits for whichever child ends first, so one long play does not hold up the free slots.
        const pid_t done = waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end()) continue;
        Play& play = plays[it->second];
        const fs::path result = folder / ("result-" + std::to_string(it->second) + ".json");
        // What the file holds decides the result; the exit status only words the error when no
        // object can be read.
        const engine::Result<Json> read = engine::ReadJsonFile(result);
        if (read && read->is_object())
            play.result =
                AsAuthored(*read, folder / ("play-" + std::to_string(it->second) + ".json"),
                           levels[play.level].name);
        else
            play.result = {
                {"error", WIFSIGNALED(status)
                              ? "the play crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                              : "the play left no result"}};
        running.erase(it);
    }
}

// The windows of every input of each level its script wins, all levels'
// trials in the same batches.
// Returns the number of plays.
size_t MeasureRamps(std::vector<Level>& levels, const Options& options, double floor,
                    const fs::path& folder) {
    // JSON output always gets the full measurement, since tools read the windows themselves; the
    // plain table only needs to know which are under the floor.
    const bool full = options.checkFull || options.checkJson;
    // Levels that are faulty or not won by their script keep a null entry, which MeasureWindows
    // passes over, so indexes still match levels.
    std::vector<Json> scripts(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].fault.empty() && Won(levels[i].won)) scripts[i] = levels[i].script;
    size_t played = 0;
    // Adapts a batch of trials to RunPlays and hands the wins back in trial order, as the searches
    // expect. Each call waits for its whole batch, and the count covers the landing trials as
    // well.
    const auto play = [&](const std::vector<WindowTrial>& trials) {
        played += trials.size();
        std::vector<Play> plays;
        for (const WindowTrial& trial : trials) plays.push_back({trial.level, trial.script, {}});
        RunPlays(plays, levels, options, folder);
        std::vector<bool> won;
        for (const Play& played : plays) won.push_back(Won(played.result));
        return won;
    };
    std::vector<std::vector<StepWindows>> windows =
        MeasureWindows(scripts, full ? FullPlan() : QuickPlan(floor), play);
    // Only measured levels get a ramp; its absence is what later prints as empty columns or null
    // windows.
    for (size_t i = 0; i < levels.size(); ++i)
        if (!scripts[i].is_null())
            levels[i].ramp = MeasuredRow(levels[i].name, levels[i].script, std::move(windows[i]),
                                         levels[i].won.value("time", 0.0), full);
    return played;
}

// The shipped levels and the narrowest window the list allows.
struct LevelTable {
    std::vector<Level> levels;
    double floor = 0.0;
};

// What each level is and its script, from the content; faults for the table.
engine::Result<LevelTable> ReadLevels(const Options& options) {
    engine::Engine engine(engine::EngineOptions{options.contentDir, true});
    engine::Content& content = engine.GetContent();
    const engine::Result<LevelList> list = ReadLevelList(content);
    // A list that cannot be read ends the check; trouble with a single level only becomes that
    // level's fault.
    if (!list) return engine::Fail(list.Error());
    LevelTable table;
    table.floor = list->windowFloor;
    for (const std::string& name : list->levels) {
        Level level;
        level.name = name;
        std::vector<engine::ContentError> errors;
        engine::Scene scene(name);
        // Looked for first so that a missing scene is named as such rather than as a failed build.
        // In both failing cases the kind stays "?".
        if (engine::IsMissing(content.ScenePath(name))) {
            level.fault = "no scene scenes/" + name + ".json";
        } else if (!content.BuildScene(name, scene, errors)) {
            level.fault = errors.empty() ? "the scene cannot be built" : errors.front().ToString();
        } else {
            // The kind comes from what the scene's objects carry, not from the level's name: one
            // object of each sort anywhere in the scene makes it "both".
            bool touch = false, cannon = false;
            for (const auto& object : scene.Objects()) {
                touch = touch || object->GetComponent<game::ShootControl>();
                cannon = cannon || object->GetComponent<game::CannonControl>();
            }
            level.kind = touch && cannon ? "both" : touch ? "touch" : cannon ? "cannon" : "none";
        }
        const std::string scriptFile = LevelScriptPath(options.contentDir, name);
        const engine::Result<Json> script = engine::ReadJsonFile(scriptFile);
        if (!script) {
            // The script is read even when the scene has failed, but the first fault found is the
            // one kept.
            if (level.fault.empty())
                level.fault = !engine::IsMissing(scriptFile)
                                  ? "scripts/" + name + ".json: " + script.Error()
                                  : "no play script scripts/" + name + ".json";
        } else if (auto parsed = ParsePlayScript(script->dump(), scriptFile);
                   !parsed && level.fault.empty()) {
            level.fault = parsed.Error();
        } else {
            // Also reached by a script that does not parse on a level already at fault; the fault
            // keeps it from being played.
            level.script = *script;
        }
        table.levels.push_back(std::move(level));
    }
    return table;
}

// Collected over filled, for example "3/10"; a dash when the play has no record of that runner.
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
    // An error goes before the state, which may have been reached before the run failed.
    // "unfinished" covers a play that ended in neither end state.
    if (result.contains("error")) return "error";
    const std::string state = result.value("levelState", "?");
    return state == "LevelCompleted" ? "won" : state == "LevelFailed" ? "lost" : "unfinished";
}

// What keeps a level from shipping: it cannot be played, its script does not
// win it, it is won without input, or its windows are missing or too narrow.
std::vector<std::string> LevelFaults(const Level& level, double floor) {
    // A level that was not played has no results to judge, so its one fault stands alone.
    if (!level.fault.empty()) return {level.name + ": " + level.fault};
    std::vector<std::string> faults;
    const std::string script = "scripts/" + level.name + ".json";
    // The reason is the play's own error if it has one; otherwise how and when the race ended,
    // with the "lost" text added when the result carries it.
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
    // Skipped for a level without measured windows: its script did not win, which is already
    // reported above.
    if (level.ramp)
        for (std::string& fault : WindowFaults(*level.ramp, floor))
            faults.push_back(std::move(fault));
    return faults;
}

void PrintTable(const std::vector<Level>& levels) {
    std::printf("%-10s %-7s %-7s %8s %7s %9s %9s %-9s %s\n", "level", "kind", "script", "time",
                "frames", "you", "rival", "no input", RampHeader().c_str());
    for (const Level& level : levels) {
        // A faulty level shows its reason in place of the columns, which have no play to draw on.
        if (!level.fault.empty()) {
            std::printf("%-10s %-7s %s\n", level.name.c_str(), level.kind.c_str(),
                        level.fault.c_str());
            continue;
        }
        std::printf("%-10s %-7s %-7s %7.2fs %7lld %9s %9s %-9s %s\n", level.name.c_str(),
                    level.kind.c_str(), Outcome(level.won).c_str(), level.won.value("time", 0.0),
                    level.won.value("frames", 0LL), Boxes(level.won["player"]).c_str(),
                    Boxes(level.won["rival"]).c_str(), Outcome(level.idle).c_str(),
                    level.ramp ? RampColumns(*level.ramp).c_str() : "");
        if (level.ramp) std::printf("%s", RampDetails(*level.ramp).c_str());
    }
}

// The same for tools, in list order; a level not measured has null windows.
void PrintJson(const std::vector<Level>& levels, const std::vector<std::string>& faults) {
    Json rows = Json::array();
    for (const Level& level : levels) {
        // The nulls keep the same keys present on every row, so a reader need not handle missing
        // ones.
        Json row = level.ramp ? RampJson(*level.ramp) : Json{{"level", level.name},
                                                             {"narrowestWindow", nullptr},
                                                             {"narrowestAimWindow", nullptr},
                                                             {"inputs", nullptr},
                                                             {"seconds", nullptr},
                                                             {"difficulty", nullptr}};
        row["kind"] = level.kind;
        rows.push_back(std::move(row));
    }
    std::printf("%s\n", Json{{"levels", rows}, {"faults", faults}}.dump(2).c_str());
}

}  // namespace

// Returns 0 only when no level has a fault; a list that cannot be read or a missing work folder
// also gives 1.
int CheckLevels(const Options& options) {
    const auto begin = std::chrono::steady_clock::now();
    engine::Result<LevelTable> table = ReadLevels(options);
    if (!table) {
        engine::Log::Error("--check-levels: " + table.Error());
        return 1;
    }
    std::vector<Level>& levels = table->levels;
    const double floor = table->floor;
    std::error_code noTemp;
    const fs::path temp = fs::temp_directory_path(noTemp);
    std::string pattern = (temp / "parcel-dash-check-XXXXXX").string();
    // mkdtemp replaces the X's in pattern with a unique ending and creates the folder, so pattern
    // holds the real path afterwards. The system's temporary folder is checked first, and mkdtemp
    // is not tried without one.
    if (noTemp || !mkdtemp(pattern.data())) {
        engine::Log::Error("--check-levels: cannot make a work folder in " + temp.string());
        return 1;
    }
    const fs::path folder = pattern;

    // First each level by its own script and with no input, then the windows
    // of each input of the scripts that win.
    std::vector<Play> plays;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].fault.empty()) continue;
        // Each playable level adds exactly two plays, scripted then idle; the loop that reads the
        // results back steps by two and depends on this order.
        plays.push_back({i, levels[i].script, {}});
        plays.push_back({i, WithoutInput(levels[i].script, kIdleSeconds), {}});
    }
    RunPlays(plays, levels, options, folder);
    for (size_t i = 0; i < plays.size(); i += 2) {
        levels[plays[i].level].won = plays[i].result;
        levels[plays[i].level].idle = plays[i + 1].result;
    }

    // The windows come after the results above are stored, because MeasureRamps measures only the
    // levels whose won play succeeded. It writes into the same work folder, so the folder can be
    // removed only after it.
    const size_t played = plays.size() + MeasureRamps(levels, options, floor, folder);
    std::error_code ignored;
    // A folder that cannot be removed does not change the verdict.
    fs::remove_all(folder, ignored);

    std::vector<std::string> faults;
    for (const Level& level : levels)
        for (std::string& fault : LevelFaults(level, floor)) faults.push_back(std::move(fault));
    // In this mode the JSON is all that goes to standard output, without the table and summary, so
    // it can be parsed whole. The exit code means the same in both modes.
    if (options.checkJson) {
        PrintJson(levels, faults);
        return faults.empty() ? 0 : 1;
    }
    PrintTable(levels);
    for (const std::string& fault : faults) std::printf("FAULT %s\n", fault.c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%zu levels checked in %.1f s, %zu plays in %d worker processes, %zu faults\n",
                levels.size(), seconds, played, WorkerCount(), faults.size());
    return faults.empty() ? 0 : 1;
}

}  // namespace app
