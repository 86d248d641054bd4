/*
 * Turns the parsed options into one run of the game and an exit code. Main hands them to Run,
 * which first serves requests that need no play, then brings up trace, window, data folder,
 * services, recording and engine in that order. RunWindowed or RunHeadless then steps a
 * FrameDriver, whose end callback leads back to EndRun. The steps share options_, and earlier ones
 * rewrite it for later ones: a replay sets seed and window size, a missing display sets headless.
 */
#include "app/Application.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/ContentValidator.h"
#include "app/FrameDriver.h"
#include "app/WindowLoop.h"
#include "app/automation/EndState.h"
#include "app/automation/ObjectTrace.h"
#include "app/automation/ScreenLocator.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/TraceWriter.h"
#include "app/levels/LevelCheck.h"
#include "app/levels/LevelList.h"
#include "app/levels/LevelMap.h"
#include "app/replay/ContentDigest.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "app/replay/ScriptFromReplay.h"
#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Log.h"
#include "engine/platform/OutsideFile.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/ui/UIController.h"

namespace app {

using engine::Log;

Application::Application(Options options) : options_(std::move(options)) {}

// Users go before what they use: driver_ holds plain pointers to the recorder, replayer, object
// trace and runner. The engine goes while the settings store and analytics are still current, so
// its own teardown can still reach them.
Application::~Application() {
    // Only the browser build subscribes, in OfferRecording. A handler left behind would point at a
    // destroyed object.
    game::UIController::onSaveReplay.Unsubscribe<&Application::SaveRecording>(this);
    driver_.reset();
    recorder_.reset();
    replayer_.reset();
    objectTrace_.reset();
    runner_.reset();
    trace_.reset();
    engine_.reset();
    engine::Analytics::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
    settings_.reset();
    // Released after the store is gone, so no other copy can take the folder while this one may
    // still write there.
    dataLock_.reset();
    analytics_.reset();
    if (!tempDataDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(tempDataDir_, ignored);
    }
}

// Gives 2 when the replay, script or level asked for cannot be played, 1 when another start-up
// step fails, and otherwise the result of the chosen mode or of the loop.
int Application::Run() {
    Log::SetVerbose(options_.verbose);
    if (options_.componentReference) return WriteComponentReference();
    if (options_.validate) return Validate();
    if (options_.checkLevels) return CheckLevels(options_);
    if (options_.map) return DrawMap();
    if (options_.listLevels) return ListLevels();
    // Comes before the window opens, because the recording replaces the seed, the level and the
    // window size in options_.
    if (options_.replay) {
        if (const int refused = LoadReplay()) return refused;
        if (options_.toScript) return WriteReplayScript();
    }
    if (!OpenTrace()) return 1;
    std::unique_ptr<WindowLoop> window;
    if (!options_.headless && !options_.demo) {
        window = std::make_unique<WindowLoop>();
        if (!window->Open("Parcel Dash", options_.windowWidth, options_.windowHeight)) {
            if (options_.screenshot) {
                Log::Error("no display to take a screenshot on (try SDL_VIDEODRIVER=offscreen)");
                return 1;
            }
            Log::Write("no display: playing the demo race headless");
            window.reset();
            // A run with a script or chosen levels keeps them and only goes headless; one with
            // neither becomes the demo.
            options_.demo = !options_.script && options_.playLevels.empty();
            options_.headless = true;
        }
    }
    // Tested after the window attempt, which may just have turned this run into a demo.
    if (options_.demo && !PrepareDemo()) return 1;
    // A headless run as a given screen plays it (the browser test's phone, on the desktop).
    if (!window && options_.windowSizeGiven)
        engine::Screen::SetSize(options_.windowWidth, options_.windowHeight);
    engine::Screen::SetSafeArea(options_.safeArea);
    // A run that sets the saved level never sets the player's own unless asked to.
    if ((options_.level || !options_.playLevels.empty()) && !options_.dataDir &&
        !UseTemporaryDataDir())
        return 1;
    if (options_.script && !TakeScript(ReadPlayScript(*options_.script))) return 2;
    if (!options_.playLevels.empty() &&
        !TakeScript(SittingScript(options_.contentDir, options_.playLevels)))
        return 2;
    // The order matters from here: the recorded save needs the settings store, the recording's
    // header copies the save once it is restored, and SelectLevel needs the content of the engine
    // that StartGame builds.
    if (!StartServices()) return 1;
    RestoreRecordedSave();
    if (options_.record && !StartRecording()) return 1;
    if (!StartGame()) return 1;
    if (options_.level && !SelectLevel(*options_.level)) return 2;
    if (options_.demo && !StartDemoScript()) return 2;
    return window ? RunWindowed(*window) : RunHeadless();
}

bool Application::PrepareDemo() {
    options_.headless = true;
    // Fills in a missing limit only; a given one stands.
    if (!options_.maxSeconds) options_.maxSeconds = 120.0;
    // A demo never touches the player's own progress.
    return options_.dataDir || UseTemporaryDataDir();
}

bool Application::UseTemporaryDataDir() {
    std::error_code noTemp;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(noTemp);
    if (noTemp) {
        Log::Error("no temporary folder for this run's progress (TMPDIR): " + noTemp.message());
        return false;
    }
    // The process id keeps runs at the same time apart: process 4242 gets parcel-dash-4242. Ids
    // are reused, so leftovers under that name are removed first. Setting options_.dataDir also
    // stops later steps from choosing a second folder.
    tempDataDir_ = temp / ("parcel-dash-" + std::to_string(static_cast<long long>(getpid())));
    std::error_code ignored;
    std::filesystem::remove_all(tempDataDir_, ignored);
    options_.dataDir = tempDataDir_.string();
    return true;
}

bool Application::SelectLevel(const std::string& level) {
    const engine::Result<LevelList> list = ReadLevelList(engine_->GetContent());
    // A list that cannot be read and a name not in it both give -1; the message below tells them
    // apart.
    const int index = list ? LevelIndex(*list, level) : -1;
    if (index < 0) {
        std::string known;
        for (const std::string& name : list.ValueOr({}).levels)
            known += (known.empty() ? "" : ", ") + name;
        Log::Error("--level: no level '" + level + "' in the level list (" +
                   (list ? known : list.Error()) + ")");
        return false;
    }
    // The first scene's loader takes the saved index when it starts, and
    // brings that level in place of the first one.
    settings_->SetInt("currentLevelIndex", index);
    if (!settings_->Flush()) Log::Error("--level: the progress cannot be saved; playing on");
    return true;
}

bool Application::StartDemoScript() {
    const std::string file =
        LevelScriptPath(options_.contentDir, engine_->GetContent().FirstScene());
    // Only a missing script is accepted; one that is there but cannot be read ends the run.
    if (engine::IsMissing(file)) {
        Log::Write("the first level has no play script (" + file + "): the demo only watches");
        return true;
    }
    if (!TakeScript(ReadPlayScript(file))) return false;
    // StartGame has already run and found no script_ to make a runner from, so the runner is made
    // here.
    runner_ = std::make_unique<ScriptRunner>(std::move(*script_), *engine_, LocateOnScreen);
    return true;
}

int Application::Validate() {
    const ValidationReport report = ValidateContent(options_.contentDir);
    for (const std::string& error : report.errors) std::printf("%s\n", error.c_str());
    std::printf("%zu scenes and %zu templates checked, %zu errors\n", report.scenesChecked,
                report.templatesChecked, report.errors.size());
    return report.errors.empty() ? 0 : 1;
}

// Uses a headless engine of its own just to read the content, and engine_ stays null. mapOut must
// be set whenever map is, since both are dereferenced.
int Application::DrawMap() {
    engine::Engine engine(engine::EngineOptions{options_.contentDir, true});
    if (const auto written = WriteLevelMap(engine.GetContent(), *options_.map, *options_.mapOut);
        !written) {
        Log::Error(written.Error());
        return 1;
    }
    return 0;
}

int Application::ListLevels() {
    engine::Engine engine(engine::EngineOptions{options_.contentDir, true});
    const engine::Result<LevelList> list = ReadLevelList(engine.GetContent());
    if (!list) {
        Log::Error(list.Error());
        return 1;
    }
    for (const std::string& level : list->levels) std::printf("%s\n", level.c_str());
    return 0;
}

int Application::WriteComponentReference() {
    std::ofstream file(*options_.componentReference, std::ios::binary | std::ios::trunc);
    file << engine::ComponentRegistry::Instance().GenerateReference();
    // Also catches a file that could not be opened, because writing to a failed stream does
    // nothing.
    if (!file) {
        Log::Error("cannot write " + *options_.componentReference);
        return 1;
    }
    return 0;
}

bool Application::TakeScript(engine::Result<PlayScript> parsed) {
    if (!parsed) {
        Log::Error(parsed.Error());
        return false;
    }
    script_ = std::move(parsed).Value();
    return true;
}

bool Application::OpenTrace() {
    if (!options_.trace) return true;
    // Before anything runs: a trace that cannot be written is no silent loss,
    // and every log line, from the first (a damaged save, no display), is in it.
    trace_ = std::make_unique<TraceWriter>();
    const engine::Result<> opened = trace_->Open(*options_.trace);
    if (opened) return true;
    // A non-null trace_ therefore means an opened trace, which StartGame and WriteEndState rely
    // on.
    trace_.reset();
    Log::Error(opened.Error());
    return false;
}

bool Application::StartServices() {
    const std::filesystem::path dataDir = engine::ResolveDataDirectory(options_.dataDir);
    // A folder asked for by name that cannot hold the saves is an error (the resolver said why);
    // the default one only costs this run's saves.
    std::error_code unusable;
    if (options_.dataDir && !std::filesystem::is_directory(dataDir, unusable)) return false;
    dataLock_ = engine::DataFolderLock::Take(dataDir);
    if (!dataLock_)
        Log::Error("another copy of the game is playing on " + dataDir.string() +
                   ": this one plays without saving");
    // Without the lock the store is made for the same file with saving off, so two copies do not
    // both write progress.db.
    settings_ = std::make_unique<engine::SettingsStore>(
        dataDir / "progress.db",
        dataLock_ ? engine::SettingsStore::Saving::On : engine::SettingsStore::Saving::Off);
    engine::SettingsStore::SetCurrent(settings_.get());
    analytics_ = std::make_unique<engine::JsonLinesAnalytics>(dataDir);
    engine::Analytics::SetCurrent(analytics_.get());
    engine::LinkOpener::Current().SetHeadless(options_.headless);
    // Seeded before the engine exists, so the first scene's load already follows the seed, which
    // LoadReplay may have replaced.
    engine::Random::SetGlobalSeed(options_.seed);
    return true;
}

bool Application::StartGame() {
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{options_.contentDir, options_.headless, PlayedByPerson()});
    if (trace_) trace_->Attach(*engine_);
    if (trace_ && options_.traceObjects)
        objectTrace_ = std::make_unique<ObjectTrace>(*engine_, *trace_);
    // Moving the script out leaves script_ holding a value, but a spent one. From here on runner_
    // is what tells a scripted run.
    if (script_)
        runner_ = std::make_unique<ScriptRunner>(std::move(*script_), *engine_, LocateOnScreen);
    engine::Content& content = engine_->GetContent();
    // Project errors are logged but do not stop the run; only a missing or failing first scene
    // does.
    for (const engine::ContentError& error : content.ProjectErrors()) Log::Error(error.ToString());
    game::GameManager::ApplyContentSettings(content.Settings());
    // Set after the content settings are applied, so that the option wins over them.
    if (options_.publicUrl) game::GameManager::gamePublicUrl = *options_.publicUrl;
    if (content.FirstScene().empty()) {
        Log::Error(options_.contentDir + "/project.json names no \"firstScene\": nothing to play");
        return false;
    }
    // A broken first scene is logged by the loader; there is nothing to play then.
    return engine_->Scenes().LoadScene(content.FirstScene());
}

// StartRecording stores this answer and StartGame gives it to the engine, so script_ must be taken
// before both. A replay answers from its header, even when headless, so that it pauses as the
// recorded run did.
bool Application::PlayedByPerson() const {
    // A focus loss pauses only the runs a person plays (and their replays).
    if (replayer_) return replayer_->Played().header.pauseOnFocusLoss;
    return !options_.headless && !options_.demo && !script_ && !options_.screenshot;
}

int Application::RunHeadless() {
    // A replay passes no fixed time because its recorded frame times are used. Otherwise frames
    // run back to back without waiting: at 0.02 s a frame, 50 frames advance the engine by one
    // second, however long they take to compute.
    FrameDriver& driver = StartDriver(replayer_ ? std::nullopt : std::optional(options_.frameTime));
    for (;;) {
        const auto start = std::chrono::steady_clock::now();
        if (!driver.Step(options_.frameTime)) break;
        driver.Shown(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return driver.Finish();
}

int Application::RunWindowed(WindowLoop& window) {
    // Scripted and screenshot runs repeat exactly: fixed frames, not the wall clock.
    const bool fixed = (options_.screenshot || runner_) && !replayer_;
    return window.Run(*engine_,
                      StartDriver(fixed ? std::optional(options_.frameTime) : std::nullopt));
}

FrameDriver& Application::StartDriver(std::optional<float> fixedFrameTime) {
    // The driver borrows these pointers, null where the run has no such part, so the runner,
    // recorder and replayer must be made before this call.
    FrameRun run{options_.maxSeconds, fixedFrameTime,          runner_.get(),
                 objectTrace_.get(),  options_.stopAtLevelEnd, options_.screenshot,
                 options_.frameTimes};
    run.recorder = recorder_.get();
    run.replay = replayer_.get();
    run.ended = [this](const FrameDriver& driver) { return EndRun(driver); };
    driver_ = std::make_unique<FrameDriver>(*engine_, std::move(run));
    return *driver_;
}

// Called back from the driver's Finish, which runs it once and keeps its exit code.
int Application::EndRun(const FrameDriver& driver) {
    // Quit as a player would, even after a failed step, so the progress is saved.
    engine_->Quit();
    // With stopAtLevelEnd this is the moment the level ended, not the last frame. A level lost at
    // 12.0 s plays on until just past 13.0 s, and the account still says 12.0.
    const engine::FrameTime ended = driver.EndTime();
    account_ = EndState();
    account_["time"] = ended.time;
    account_["frames"] = ended.frameCount;
    if (!driver.Error().empty()) account_["error"] = driver.Error();
    const bool traced = WriteEndState(driver.Error());
    if (options_.headless) PrintAccount();
    // Ok() covers the files the driver writes (recording, frame times, screenshot), Error() a
    // failed script or a replay that differed. Either one, or a trace not written whole, makes the
    // exit code 1.
    return driver.Ok() && traced && driver.Error().empty() ? 0 : 1;
}

// Prints the engine's own time, which after a lost level is later than the "time" in account_.
void Application::PrintAccount() const {
    std::printf("played %.2f s in %llu frames\n%s", engine_->Time().time,
                static_cast<unsigned long long>(engine_->Time().frameCount),
                DescribeEndState().c_str());
}

// Having no trace counts as success, so the exit code does not depend on it.
bool Application::WriteEndState(const std::string& error) {
    if (!trace_) return true;
    nlohmann::ordered_json fields = EndState();
    if (!error.empty()) fields["error"] = error;
    trace_->Write("end", std::move(fields));
    if (trace_->Good()) return true;
    Log::Error("the trace " + *options_.trace + " could not be written whole");
    return false;
}

int Main(int argc, const char* const* argv, std::string defaultContentDir) {
    engine::Result<Options> parsed = ParseOptions(argc, argv, std::move(defaultContentDir));
    if (!parsed) {
        std::fprintf(stderr, "parcel-dash: %s\n%s", parsed.Error().c_str(), UsageText().c_str());
        return 2;
    }
    if (parsed->help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    // In the browser main never returns once the frames have begun: the application stays as it
    // is, never destroyed, while the page runs them.
    auto application = std::make_unique<Application>(std::move(parsed).Value());
    return application->Run();
}

}  // namespace app
