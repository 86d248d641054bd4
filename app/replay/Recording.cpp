/*
 * Turns a recording's text into a Recording, and a RecordingHeader back into JSON. ParseRecording
 * goes line by line: the first line that is not empty becomes the header, and the rest go to a
 * BodyReader, which appends to flat lists of frames, events and digests. A frame refers to its
 * events by index and count, and a digest belongs to the last frame read before it, so the order
 * of the lines carries meaning. The first bad line ends the reading with an error that names the
 * file and line.
 */
#include "app/replay/Recording.h"

#include <cstdlib>
#include <sstream>

#include "engine/content/JsonReader.h"
#include "engine/platform/OutsideFile.h"

#ifndef PD_BUILD
#define PD_BUILD "unknown"
#endif

namespace app {
namespace {

// A ten-minute sitting is about two megabytes.
constexpr std::uintmax_t kMaxRecordingBytes = 256ull << 20;

using Json = nlohmann::json;

// A failure of one line of the recording, named by file and line.
class LineError {
public:
    // Keeps a reference to the file name, so it must not outlive that string; it is made anew for
    // each line.
    LineError(const std::string& file, int line) : file_(file), line_(line) {}
    engine::Failure operator()(const std::string& message) const {
        return engine::Fail(file_ + ":" + std::to_string(line_) + ": " + message);
    }

private:
    const std::string& file_;
    int line_;
};

engine::Result<engine::SettingEntries> ReadSave(const Json& save) {
    if (!save.is_object()) return engine::Fail("'save' must be an object of keys and values");
    engine::SettingEntries entries;
    for (const auto& [key, value] : save.items()) {
        // The two reads agree only when the number fits an int: 3000000000 comes back as
        // -1294967296 from the narrower one, so it is refused below. A fraction, even 1.0, is no
        // integer here and is refused too.
        if (value.is_number_integer() && value.get<long long>() == value.get<int>())
            entries.emplace_back(key, value.get<int>());
        else if (value.is_string())
            entries.emplace_back(key, value.get<std::string>());
        else
            return engine::Fail("save key '" + key + "' holds neither a whole number nor a text");
    }
    return entries;
}

engine::Result<RecordingHeader> ReadHeader(const Json& line) {
    // `contains` has to come before `[]`, which on a const object is undefined for a key that is
    // not there. The version is checked ahead of the other fields, so that a newer format is
    // reported as such and not as a missing or odd field.
    if (!line.is_object() || !line.contains("recording") || !line["recording"].is_number_integer())
        return engine::Fail("not a recording: its first line has no \"recording\" version");
    RecordingHeader header;
    header.version = line["recording"].get<int>();
    if (header.version > kRecordingVersion || header.version < 1)
        return engine::Fail("recording format " + std::to_string(header.version) +
                            " is newer than this build reads (up to " +
                            std::to_string(kRecordingVersion) + ")");
    engine::JsonReader reader("");
    reader.Field(line, "", "build", header.build, true);
    reader.Field(line, "", "platform", header.platform, true);
    reader.Field(line, "", "content", header.content, true);
    if (const Json* seed = reader.Member(line, "", "seed", true)) {
        // The parser holds a whole number without a minus sign as unsigned, so -1 and 1.0 both end
        // in the error.
        if (seed->is_number_unsigned())
            header.seed = seed->get<unsigned long long>();
        else
            reader.Fail("seed", engine::JsonExpected("a whole number of 0 or more", *seed));
    }
    const Json* options = reader.Member(line, "", "options", true);
    if (options && reader.Object(*options, "options")) {
        reader.Field(*options, "options", "pauseOnFocusLoss", header.pauseOnFocusLoss, true);
        const Json* window = reader.Member(*options, "options", "window", true);
        // The element count is checked first because the reads below index 0 and 1 directly. The
        // height is read only once the width has been accepted.
        if (window && (!window->is_array() || window->size() != 2))
            reader.Fail("options.window", engine::JsonExpected("[width, height]", *window));
        else if (window && reader.Check("options.window",
                                        engine::ReadJsonValue((*window)[0], header.windowWidth)))
            reader.Check("options.window",
                         engine::ReadJsonValue((*window)[1], header.windowHeight));
        reader.Field(*options, "options", "level", header.level);
    }
    if (reader.Failed()) return engine::Fail("header: " + reader.FirstError());
    if (header.windowWidth < 1 || header.windowHeight < 1)
        return engine::Fail("header: the window size must be positive");
    // A header with no 'save' counts as one with no entries; a 'save' that is there but is no
    // object is still an error.
    engine::Result<engine::SettingEntries> save = ReadSave(line.value("save", Json::object()));
    if (!save) return engine::Fail("header: " + save.Error());
    header.save = std::move(save).Value();
    return header;
}

// Reads the lines after the header into `recording`.
class BodyReader {
public:
    // Input is measured in the header's window until a Size event changes it. The Recording is
    // held by reference and must have its header filled in before this runs.
    BodyReader(Recording& recording) : recording_(recording) {
        width_ = recording.header.windowWidth;
        height_ = recording.header.windowHeight;
    }

    // Sorts a line by the keys it has, 'digest' first, then 'end'; whatever is left is a frame.
    // After events with no time step a digest or the end line may still come, but no further
    // frame, and after the end line nothing may.
    engine::Result<> Line(const Json& line, int number) {
        const LineError fail(recording_.file, number);
        if (recording_.complete) return fail("a line after the end line");
        if (!line.is_object()) return fail("a line of a recording is a JSON object");
        if (line.contains("digest")) return Digest(line, fail, number);
        if (line.contains("end")) {
            recording_.complete = true;
            return {};
        }
        if (trailing_) return fail("a frame after the events that closed the sitting");
        return Frame(line, fail, number);
    }

private:
    engine::Result<> Frame(const Json& line, const LineError& fail, int number) {
        RecordedFrame frame;
        frame.line = number;
        // Taken before the events are appended: with 5 events held and 3 on this line, firstEvent
        // is 5 and eventCount 3, which covers indices 5 to 7.
        frame.firstEvent = recording_.events.size();
        if (line.contains("in")) {
            if (!line["in"].is_array()) return fail("'in' must be a list of input events");
            for (const Json& value : line["in"]) {
                const engine::Result<RecordedEvent> event =
                    ReadRecordedEvent(value, width_, height_);
                if (!event) return fail(event.Error());
                // The new size applies to the rest of the same list. After a change from 1080 by
                // 1920 to 1920 by 1080, a mouse at x 1500 is checked against the width of 1920.
                if (event->kind == RecordedEvent::Kind::Size) {
                    width_ = int(event->x);
                    height_ = int(event->y);
                }
                recording_.events.push_back(*event);
                recording_.eventLines.push_back(number);
            }
        }
        frame.eventCount = recording_.events.size() - frame.firstEvent;
        if (line.contains("dt")) {
            // Zero is refused because a frameTime of 0 stands for events that no frame followed.
            if (!line["dt"].is_number() || !(line["dt"].get<double>() > 0) ||
                line["dt"].get<double>() > 1)
                return fail("'dt' must be a time step of seconds in (0, 1]");
            frame.frameTime = line["dt"].get<float>();
        } else if (frame.eventCount == 0) {
            return fail("a frame line needs 'dt' or 'in'");
        } else {
            // The events are kept as a last frame entry whose frameTime stays 0, so a replay still
            // gets to feed them.
            trailing_ = true;
        }
        recording_.frames.push_back(frame);
        return {};
    }

    engine::Result<> Digest(const Json& line, const LineError& fail, int number) {
        if (recording_.frames.empty()) return fail("a digest before the first frame");
        RecordedDigest digest;
        digest.line = number;
        digest.frameIndex = recording_.frames.size() - 1;
        char* end = nullptr;
        // Anything but a string becomes empty text, which the length check below refuses.
        const std::string hex = line["digest"].is_string() ? line["digest"].get<std::string>() : "";
        // Sixteen hex digits of 4 bits fill the 64-bit value exactly. `end` points into `hex` at
        // the first character not read, so a stray letter at the end leaves it short of the
        // terminator.
        digest.value = std::strtoull(hex.c_str(), &end, 16);
        if (hex.size() != 16 || *end != '\0') return fail("'digest' must be 16 hex digits");
        if (!line.contains("frame") || !line["frame"].is_number_unsigned() || !line.contains("t") ||
            !line["t"].is_number())
            return fail("a digest names its 'frame' and game time 't'");
        digest.frame = line["frame"].get<uint64_t>();
        digest.time = line["t"].get<double>();
        recording_.digests.push_back(digest);
        return {};
    }

    Recording& recording_;
    int width_, height_;
    bool trailing_ = false;
};

}  // namespace

const char* ThisBuild() {
    return PD_BUILD;
}

nlohmann::ordered_json HeaderJson(const RecordingHeader& header) {
    nlohmann::ordered_json save = nlohmann::ordered_json::object();
    // Each value is stored under its own type, number or text, which is how ReadSave tells them
    // apart again.
    for (const auto& entry : header.save)
        std::visit([&save, &entry](const auto& held) { save[entry.first] = held; }, entry.second);
    // The ordered JSON keeps the keys in the order written here. A braced list made up of pairs
    // that start with a string becomes an object, while the window's two numbers become an array,
    // the form ReadHeader expects.
    return {{"recording", header.version},
            {"build", header.build},
            {"platform", header.platform},
            {"content", header.content},
            {"seed", header.seed},
            {"options",
             {{"pauseOnFocusLoss", header.pauseOnFocusLoss},
              {"window", {header.windowWidth, header.windowHeight}},
              {"level", header.level}}},
            {"save", save}};
}

engine::Result<Recording> ReadRecording(const std::string& file) {
    const engine::Result<std::string> text = engine::ReadOutsideFile(file, kMaxRecordingBytes);
    if (!text) return engine::Fail(file + ": " + text.Error());
    return ParseRecording(*text, file);
}

engine::Result<Recording> ParseRecording(const std::string& text, const std::string& file) {
    Recording recording;
    recording.file = file;
    std::istringstream lines(text);
    std::string line;
    std::optional<BodyReader> body;
    int number = 0;
    while (std::getline(lines, line)) {
        // Empty lines are counted before they are skipped, so the numbers in errors match the
        // file.
        ++number;
        if (line.empty()) continue;
        // With exceptions turned off, bad text gives a discarded value instead of a throw. A last
        // line cut off in the middle ends up here, and the whole recording is refused.
        const Json parsed = Json::parse(line, nullptr, false);
        const LineError fail(file, number);
        if (parsed.is_discarded()) return fail("not a whole JSON line (cut short or edited?)");
        if (!body) {
            engine::Result<RecordingHeader> header = ReadHeader(parsed);
            if (!header) return fail(header.Error());
            recording.header = std::move(header).Value();
            // Made only now, since its constructor copies the window size out of the header.
            body.emplace(recording);
            continue;
        }
        // The error already names file and line, so it is passed on without `fail`.
        if (const engine::Result<> read = body->Line(parsed, number); !read)
            return engine::Fail(read.Error());
    }
    // Reached when the text has no lines or only empty ones. A recording without its end line is
    // no error: it is returned with `complete` false.
    if (!body) return engine::Fail(file + ": empty: not a recording");
    return recording;
}

}  // namespace app
