#include "engine/platform/AnalyticsEvent.h"

#include "engine/platform/Json.h"

namespace engine {

std::string ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    if (event.kind == AnalyticsEvent::Kind::GameStarted) {
        line["event"] = "game_started";
    } else {
        line["event"] = "game_finished";
        line["completed"] = event.completed;
        line["score"] = event.score;
    }
    line["level"] = event.level;
    line["time"] = event.time;
    return ToCompactJson(line);
}

}  // namespace engine
