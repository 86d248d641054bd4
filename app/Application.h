#pragma once

#include <filesystem>
#include <memory>

#include "app/Options.h"
#include "app/automation/PlayScript.h"

namespace engine {
class Engine;
class SettingsStore;
class AnalyticsClient;
}  // namespace engine

namespace app {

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

private:
    int Validate();
    int WriteComponentReference();
    bool ReadScript(const std::string& file);
    bool OpenTrace();
    bool StartServices();
    bool StartGame();
    void PrepareDemo();
    bool StartDemoScript();
    int RunHeadless();
    int RunWindowed(WindowLoop& window);
    void PrintAccount() const;
    void WriteEndState(const std::string& error);

    Options options_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::AnalyticsClient> analytics_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<PlayScript> script_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<ScriptRunner> runner_;
    std::filesystem::path demoDataDir_;  // removed when the demo ends
};

// The process's entry: parses the command line and runs the application.
int Main(int argc, const char* const* argv, std::string defaultContentDir);

}  // namespace app
