#pragma once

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

}  // namespace engine
