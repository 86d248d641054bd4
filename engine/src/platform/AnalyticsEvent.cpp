/*
 * Writes an analytics event as one JSON object, either as a string through the JSON library or
 * straight into a caller's buffer without building a string. Both put the fields in the same
 * order, so a change to one belongs in the other too.
 */
#include "engine/platform/AnalyticsEvent.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/platform/Json.h"

namespace engine {

std::string ToJsonLine(const AnalyticsEvent& event) {
    // The ordered type keeps insertion order; the plain one would sort the keys.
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

// Returns the bytes written, with no terminating zero, or 0 on failure, when part of the line may
// already be in the buffer.
size_t WriteJsonLine(const AnalyticsEvent& event, char* out, size_t capacity) {
    size_t at = 0;
    bool fits = true;
    const auto put = [&](std::string_view text) {
        // Once a piece fails, fits stays false, so a shorter later piece cannot slip in after the
        // gap. With capacity 25 the 23-byte opening fits, the 10-byte level key does not, and the
        // result is 0.
        fits = fits && at + text.size() <= capacity;
        if (!fits) return;
        std::memcpy(out + at, text.data(), text.size());
        at += text.size();
    };
    char number[32];
    if (event.kind == AnalyticsEvent::Kind::GameStarted) {
        put(R"({"event":"game_started")");
    } else {
        put(R"({"event":"game_finished","completed":)");
        put(event.completed ? "true" : "false");
        std::snprintf(number, sizeof number, R"(,"score":%d)", event.score);
        put(number);
    }
    put(R"(,"level":")");
    // Escaped as the JSON writer escapes.
    for (const char c : event.level) {
        const auto byte = static_cast<unsigned char>(c);
        // Only ASCII is handled here; other text gives 0, just like a full buffer.
        if (byte >= 0x80) return 0;
        switch (c) {
            case '"':
                put("\\\"");
                break;
            case '\\':
                put("\\\\");
                break;
            case '\b':
                put("\\b");
                break;
            case '\f':
                put("\\f");
                break;
            case '\n':
                put("\\n");
                break;
            case '\r':
                put("\\r");
                break;
            case '\t':
                put("\\t");
                break;
            default:
                if (byte < 0x20) {
                    std::snprintf(number, sizeof number, "\\u%04x", byte);
                    put(number);
                } else {
                    put(std::string_view(&c, 1));
                }
        }
    }
    // The leading quote closes the level string. The longest 64-bit time makes 30 characters,
    // which fits number with its terminator.
    std::snprintf(number, sizeof number, R"(","time":%lld})", static_cast<long long>(event.time));
    put(number);
    return fits ? at : 0;
}

}  // namespace engine
