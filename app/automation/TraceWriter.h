#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "game/core/GameTypes.h"

namespace engine {
class Engine;
}

namespace app {

// Writes what a run did as JSON lines, each stamped with the game time and the
// frame number: log lines, level states, analytics calls, links, scene loads
// and unloads, settings flushes, and the end state. Only game time and game
// data go in, so the same run writes the same bytes.
class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Fails when the file cannot be written. Log lines go in from here on,
    // before there is an engine (stamped 0, frame 0).
    engine::Result<> Open(const std::string& file);
    // Starts listening to the engine and the other platform services.
    void Attach(engine::Engine& engine);
    void Detach();

    // A line of the given type; `fields` are added after the type.
    void Write(const char* type, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    bool Good() const { return file_ && !std::ferror(file_.get()); }

private:
    void OnLevelStateChanged(game::LevelState state);

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    engine::Engine* engine_ = nullptr;
    int logListener_ = 0;
};

}  // namespace app
