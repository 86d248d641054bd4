#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/RecordedEvent.h"
#include "engine/core/Result.h"
#include "engine/platform/SettingsDatabase.h"

namespace app {

// The version of the recording format this build writes and the newest it reads.
inline constexpr int kRecordingVersion = 1;

// What a sitting began from: enough to start the same game again.
struct RecordingHeader {
    int version = kRecordingVersion;
    std::string build;     // the build that recorded it
    std::string platform;  // "desktop" or "browser"
    std::string content;   // the content folder's digest
    unsigned long long seed = 1;
    bool pauseOnFocusLoss = false;  // a person played it: a focus loss paused the race
    int windowWidth = 1080, windowHeight = 1920;
    std::string level;            // the level --level started at, empty for the saved one
    engine::SettingEntries save;  // the progress the sitting started from
};

nlohmann::ordered_json HeaderJson(const RecordingHeader& header);

// One frame: the input events fed before it, then its time step. The last line may hold events
// with no frame after them (the window was closed).
struct RecordedFrame {
    float frameTime = 0;  // 0: no frame followed the events
    size_t firstEvent = 0, eventCount = 0;
    int line = 0;
};

// The game's state digest after a frame, every second of game time.
struct RecordedDigest {
    size_t frameIndex = 0;  // into Recording::frames
    uint64_t frame = 0;     // the engine's frame number
    double time = 0;
    uint64_t value = 0;
    int line = 0;
};

struct Recording {
    std::string file;
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    std::vector<RecordedEvent> events;
    std::vector<int> eventLines;  // each event's line in the file
    std::vector<RecordedDigest> digests;
    bool complete = false;  // the end line was read
};

// The build this program is, as a recording names it.
const char* ThisBuild();

// The recording in `file`, or an error naming the file and line: a truncated or malformed line,
// an unknown or off-screen input, a version newer than this build reads.
engine::Result<Recording> ReadRecording(const std::string& file);
// The same, of a recording's text, named `file` in the errors.
engine::Result<Recording> ParseRecording(const std::string& text, const std::string& file);

}  // namespace app
