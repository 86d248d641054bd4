#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// One call to the publisher's analytics, as a value tests and the trace can compare and print.
struct AnalyticsEvent {
    enum class Kind { GameStarted, GameFinished };

    Kind kind = Kind::GameStarted;
    std::string level;
    bool completed = false;  // GameFinished only
    int score = 0;           // GameFinished only
    int64_t time = 0;        // unix seconds of the call

    bool operator==(const AnalyticsEvent&) const = default;
};

// {"event":"game_started","level":"1","time":...} or
// {"event":"game_finished","completed":true,"score":100,"level":"4","time":...}
std::string ToJsonLine(const AnalyticsEvent& event);
// The same line written into `out` without allocating: its length, or 0 when it
// does not fit or the level is not plain ASCII (ToJsonLine then checks its UTF-8).
size_t WriteJsonLine(const AnalyticsEvent& event, char* out, size_t capacity);

}  // namespace engine
