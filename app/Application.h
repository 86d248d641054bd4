#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/automation/PlayScript.h"

namespace engine {
class Engine;
class DataFolderLock;
class SettingsStore;
class AnalyticsClient;
}  // namespace engine

namespace app {

class FrameDriver;
class ObjectTrace;
class Recorder;
class Replayer;
class ScriptRunner;
class TraceWriter;
class WindowLoop;

// The executable's life: platform services, the engine, the first scene, and
// the loop (a window when there is a display, otherwise headless).
class Application {
public:
    explicit Application(Options options);
    ~Application();

    int Run();
    // How a headless run ended: the end state with "time", "frames" and any "error".
    const nlohmann::ordered_json& RunAccount() const { return account_; }

private:
    int Validate();
    int WriteComponentReference();
    // Keeps a play script for the run, or logs why there is none.
    bool TakeScript(engine::Result<PlayScript> parsed);
    bool OpenTrace();
    // Reads the recording and takes its start (seed, window, whether a person played). Exit code
    // 2 when it cannot be played, else 0.
    int LoadReplay();
    int WriteReplayScript();
    void RestoreRecordedSave();
    bool StartRecording();
    // The browser's pause panel offers the sitting so far as a download.
    void OfferRecording();
    void SaveRecording();
    bool StartServices();
    bool StartGame();
    bool PlayedByPerson() const;
    bool PrepareDemo();
    // A fresh data folder of this process's own, removed when it ends; false when the system
    // names no usable temporary folder.
    bool UseTemporaryDataDir();
    bool SelectLevel(const std::string& level);
    int DrawMap();
    int ListLevels();
    bool StartDemoScript();
    int RunHeadless();
    int RunWindowed(WindowLoop& window);
    // The driver of this run's frames, kept for as long as the frames go on.
    FrameDriver& StartDriver(std::optional<float> fixedFrameTime);
    int EndRun(const FrameDriver& driver);
    void PrintAccount() const;
    // False when the trace could not be written whole.
    bool WriteEndState(const std::string& error);

    Options options_;
    std::unique_ptr<engine::DataFolderLock> dataLock_;  // null: another copy saves here
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::AnalyticsClient> analytics_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<PlayScript> script_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<ObjectTrace> objectTrace_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Replayer> replayer_;
    std::unique_ptr<FrameDriver> driver_;
    nlohmann::ordered_json account_;
    std::filesystem::path tempDataDir_;  // removed when the run ends
};

// The process's entry: parses the command line and runs the application.
int Main(int argc, const char* const* argv, std::string defaultContentDir);

}  // namespace app
