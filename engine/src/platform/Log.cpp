#include "engine/platform/Log.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool verbose = false;
};

LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

namespace {
void Publish(std::string_view line, bool toConsole) {
    LogState& state = State();
    if (toConsole) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    // A copy, so that a listener may remove itself (a capture going out of scope) while called.
    const auto listeners = state.listeners;
    for (const auto& [id, listener] : listeners) listener(line);
}
}  // namespace

void Log::Write(std::string_view line) {
    Publish(line, State().verbose);
}

void Log::Error(std::string_view message) {
    Publish("error: " + std::string(message), true);
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    const int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

}  // namespace engine
