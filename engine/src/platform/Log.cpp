#include "engine/platform/Log.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/StaticState.h"

namespace engine {
namespace {
struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool verbose = false;
    int publishing = 0;  // nested writes in progress
    // Listeners added during a write join once no write runs.
    std::vector<std::pair<int, Log::Listener>> added;
};

// Erases removed listeners (id 0) and adds the waiting ones, once no write runs.
void Settle(LogState& state) {
    if (state.publishing > 0) return;
    std::erase_if(state.listeners, [](const auto& entry) { return entry.first == 0; });
    for (auto& entry : state.added) state.listeners.push_back(std::move(entry));
    state.added.clear();
}

LogState& State() {
    static LogState state;
    return state;
}

// The listeners belong to their captures and trace writers, which remove them.
const StaticReset kReset{[] { State().verbose = false; }};
}  // namespace

namespace {
void Publish(std::string_view line, bool toConsole) {
    LogState& state = State();
    if (toConsole) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    // A listener may remove itself (a capture going out of scope) or add others
    // while called: the list stays as it is until no write runs, so a line
    // needs no copy of it and allocates nothing.
    ++state.publishing;
    for (const auto& [id, listener] : state.listeners)
        if (id != 0) listener(line);
    --state.publishing;
    Settle(state);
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
    state.added.emplace_back(id, std::move(listener));
    Settle(state);
    return id;
}

void Log::RemoveListener(int id) {
    LogState& state = State();
    for (auto& entry : state.listeners)
        if (entry.first == id) entry.first = 0;
    std::erase_if(state.added, [id](const auto& entry) { return entry.first == id; });
    Settle(state);
}

void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

}  // namespace engine
