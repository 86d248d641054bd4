/*
 * Turns engine callbacks, level state events and log lines into lines of JSON, which Write stamps
 * and puts in the one open file. Open comes first and starts the log lines; Attach then hooks the
 * services and gives Write the engine whose clock stamps each line. Detach undoes Attach but
 * leaves the log listener in place, so later log lines are stamped 0 again. The callbacks hold a
 * bare `this`, so they must be cleared before the object goes.
 */
#include "app/automation/TraceWriter.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/content/EnumNames.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json AnalyticsFields(const engine::AnalyticsEvent& event) {
    // The wall-clock stamp of the call stays out: it would differ run to run.
    if (event.kind == engine::AnalyticsEvent::Kind::GameStarted)
        return Json{{"call", "GameStarted"}, {"level", event.level}};
    return Json{{"call", "GameFinished"},
                {"completed", event.completed},
                {"score", event.score},
                {"level", event.level}};
}

Json SettingsFields(const engine::SettingsStore::Entries& entries) {
    Json values = Json::object();
    // Visiting stores each value under its held type, with no conversion to text on the way.
    for (const auto& entry : entries)
        std::visit([&](const auto& v) { values[entry.first] = v; }, entry.second);
    return Json{{"values", std::move(values)}};
}

}  // namespace

TraceWriter::~TraceWriter() {
    // Uses the engine if still attached, so the engine must be alive here or Detach must have run
    // before. The file closes after this body, once both kinds of listener are gone.
    Detach();
    if (logListener_) engine::Log::RemoveListener(logListener_);
}

engine::Result<> TraceWriter::Open(const std::string& file) {
    // Close-on-exec ("e"): a link opener's child must not inherit the trace.
    file_.reset(std::fopen(file.c_str(), "wbe"));
    if (!file_) return engine::Fail("cannot write the trace to " + file);
    logListener_ = engine::Log::AddListener([this](std::string_view line) {
        Write("log", Json{{"line", std::string(line)}});
    });
    return {};
}

// Each on... slot holds one callback, so attaching replaces whatever was set there; the level
// state event takes subscribers instead.
void TraceWriter::Attach(engine::Engine& engine) {
    engine_ = &engine;
    engine::Analytics::Current().onEvent = [this](const engine::AnalyticsEvent& event) {
        Write("analytics", AnalyticsFields(event));
    };
    engine::LinkOpener::Current().onOpen = [this](const std::string& url) {
        Write("link", Json{{"url", url}});
    };
    engine::SettingsStore::Current().onFlush =
        [this](const engine::SettingsStore::Entries& entries) {
            Write("settingsFlush", SettingsFields(entries));
        };
    engine.Scenes().onSceneLoaded = [this](const std::string& name) {
        Write("sceneLoaded", Json{{"scene", name}});
    };
    engine.Scenes().onSceneUnloaded = [this](const std::string& name) {
        Write("sceneUnloaded", Json{{"scene", name}});
    };
    game::GameManager::onLevelStateChanged.Subscribe<&TraceWriter::OnLevelStateChanged>(this);
}

void TraceWriter::Detach() {
    // A second call, or one without Attach, does nothing.
    if (!engine_) return;
    engine::Analytics::Current().onEvent = nullptr;
    engine::LinkOpener::Current().onOpen = nullptr;
    engine::SettingsStore::Current().onFlush = nullptr;
    engine_->Scenes().onSceneLoaded = nullptr;
    engine_->Scenes().onSceneUnloaded = nullptr;
    game::GameManager::onLevelStateChanged.Unsubscribe<&TraceWriter::OnLevelStateChanged>(this);
    engine_ = nullptr;
}

void TraceWriter::Write(const char* type, Json fields) {
    if (!file_) return;
    Json line;
    const engine::FrameTime* time = engine_ ? &engine_->Time() : nullptr;
    // Microseconds are plenty, and keep the numbers short.
    line["t"] = time ? std::round(time->time * 1e6) / 1e6 : 0.0;
    line["frame"] = time ? time->frameCount : 0;
    line["type"] = type;
    // The stamps went in first and ordered_json keeps that order; a field named t, frame or type
    // would overwrite its stamp.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Log lines may carry bytes that are not UTF-8 (a refused link): replaced, never thrown.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
    std::fwrite(text.data(), 1, text.size(), file_.get());
    // Flushed line by line, so a crash of the process loses no line already written.
    std::fflush(file_.get());
}

void TraceWriter::OnLevelStateChanged(game::LevelState state) {
    Write("levelState", Json{{"state", engine::EnumName(state)}});
}

}  // namespace app
