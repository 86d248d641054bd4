#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/ContentValidator.h"
#include "app/WindowLoop.h"
#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"

namespace app {

using engine::Log;

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() {
    engine_.reset();
    engine::Analytics::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
}

int Application::Run() {
    if (options_.componentReference) return WriteComponentReference();
    if (options_.validate) return Validate();
    if (!StartServices() || !StartGame()) return 1;
    return options_.headless ? RunHeadless() : RunWindowed();
}

int Application::Validate() {
    const ValidationReport report = ValidateContent(options_.contentDir);
    for (const std::string& error : report.errors) std::printf("%s\n", error.c_str());
    std::printf("%zu scenes and %zu templates checked, %zu errors\n", report.scenesChecked,
                report.templatesChecked, report.errors.size());
    return report.errors.empty() ? 0 : 1;
}

int Application::WriteComponentReference() {
    std::ofstream file(*options_.componentReference, std::ios::binary | std::ios::trunc);
    file << engine::ComponentRegistry::Instance().GenerateReference();
    if (!file) {
        Log::Error("cannot write " + *options_.componentReference);
        return 1;
    }
    return 0;
}

bool Application::StartServices() {
    const std::filesystem::path dataDir = engine::ResolveDataDirectory(options_.dataDir);
    settings_ = std::make_unique<engine::SettingsStore>(dataDir / "progress.db");
    engine::SettingsStore::SetCurrent(settings_.get());
    analytics_ = std::make_unique<engine::JsonLinesAnalytics>(dataDir);
    engine::Analytics::SetCurrent(analytics_.get());
    engine::LinkOpener::Current().SetHeadless(options_.headless);
    engine::Random::SetGlobalSeed(options_.seed);
    return true;
}

bool Application::StartGame() {
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{options_.contentDir, options_.headless});
    engine::Content& content = engine_->GetContent();
    for (const engine::ContentError& error : content.ProjectErrors()) Log::Error(error.ToString());
    game::GameManager::ApplyContentSettings(content.Settings());
    if (content.FirstScene().empty()) {
        Log::Error(options_.contentDir + "/project.json names no \"firstScene\": nothing to play");
        return false;
    }
    // A broken first scene is logged by the loader; there is nothing to play then.
    return engine_->Scenes().LoadScene(content.FirstScene());
}

int Application::RunHeadless() {
    const double limit = options_.maxSeconds.value_or(-1.0);
    while (!engine_->QuitRequested() && (limit < 0 || engine_->Time().time + 1e-9 < limit))
        engine_->Frame(options_.frameTime);
    if (!engine_->QuitRequested()) engine_->Quit();
    PrintAccount();
    return 0;
}

int Application::RunWindowed() {
    WindowLoop window;
    if (!window.Open("Parcel Dash")) {
        Log::Write("no display: running headless");
        options_.headless = true;
        engine::LinkOpener::Current().SetHeadless(true);
        if (!options_.maxSeconds) options_.maxSeconds = 20.0;
        return RunHeadless();
    }
    window.Run(*engine_, options_.maxSeconds);
    if (!engine_->QuitRequested()) engine_->Quit();
    return 0;
}

void Application::PrintAccount() const {
    std::printf("played %.2f s in %llu frames; level state %s, currentLevelIndex %d\n",
                engine_->Time().time, static_cast<unsigned long long>(engine_->Time().frameCount),
                engine::EnumName(game::GameManager::levelState), game::GameManager::currentLevelIndex);
}

int Main(int argc, const char* const* argv, std::string defaultContentDir) {
    ParsedOptions parsed = ParseOptions(argc, argv, std::move(defaultContentDir));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "parcel-dash: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    Application application(std::move(parsed.options));
    return application.Run();
}

}  // namespace app
