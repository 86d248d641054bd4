/*
 * Cuts a trace into level tries and compares two of them. LevelTries walks the trace once, with
 * inTry telling whether the current line belongs to the last try pushed; Stamped turns each kept
 * line into text that does not depend on when the try began. FirstDifference then compares those
 * texts index by index.
 */
#include "app/automation/LevelTries.h"

#include <algorithm>

namespace app {
namespace {

bool IsState(const nlohmann::json& line, const char* state) {
    return line.value("type", "") == "levelState" && line.value("state", "") == state;
}

bool EndsATry(const nlohmann::json& line) {
    return IsState(line, "LevelCompleted") || IsState(line, "LevelFailed") ||
           IsState(line, "LevelIdle") || line.value("type", "") == "end";
}

// With firstFrame 1200, a line of frame 1250 is stamped 50.
std::string Stamped(const nlohmann::json& line, long long firstFrame) {
    nlohmann::ordered_json stamped;
    // The frame and the kind of line first: what a difference names before its detail.
    stamped["frame"] = line.value("frame", 0LL) - firstFrame;
    stamped["type"] = line.value("type", "");
    for (const auto& [key, value] : line.items())
        if (key != "t" && key != "frame" && key != "type") stamped[key] = value;
    return stamped.dump();
}

}  // namespace

std::vector<LevelTry> LevelTries(const std::vector<nlohmann::json>& trace) {
    std::vector<LevelTry> tries;
    std::string level;
    long long firstFrame = 0;
    bool inTry = false;
    for (const nlohmann::json& line : trace) {
        if (line.value("type", "") == "sceneLoaded" && line.value("scene", "") != "UIScene")
            level = line.value("scene", "");
        if (!inTry && IsState(line, "LevelStarted")) {
            inTry = true;
            firstFrame = line.value("frame", 0LL);
            tries.push_back({level, {}});
        }
        // The LevelStarted line passes here too and becomes the try's first line, at frame 0.
        if (!inTry) continue;
        tries.back().lines.push_back(Stamped(line, firstFrame));
        // Tested after the push, so that the outcome line is kept.
        if (EndsATry(line)) inTry = false;
    }
    return tries;
}

std::string FirstDifference(const LevelTry& first, const LevelTry& second) {
    const size_t count = std::max(first.lines.size(), second.lines.size());
    for (size_t i = 0; i < count; ++i) {
        // A dumped object starts with a brace, so "(none)" cannot equal a real line.
        const std::string a = i < first.lines.size() ? first.lines[i] : "(none)";
        const std::string b = i < second.lines.size() ? second.lines[i] : "(none)";
        if (a != b) return "line " + std::to_string(i + 1) + ": " + a + " | " + b;
    }
    return "";
}

}  // namespace app
