/*
 * Builds the recording as JSON text, one object per line, in a buffer that Flush empties into the
 * file. Open writes the header line; after that a frame takes Event for its inputs, Frame to close
 * its line with the time step, then AfterFrame, which may add a digest line. eventsOpen_ marks a
 * half-written frame line, from its first input until Frame or Close ends it. A failed write
 * clears good_ for good, and Open and Close report it.
 */
#include "app/replay/Recorder.h"

#include <cinttypes>
#include <cmath>
#include <cstring>

#include "app/automation/Digest.h"
#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "game/core/GameManager.h"

namespace app {
namespace {
constexpr size_t kBufferBytes = 1u << 20;  // five minutes of play, about
constexpr size_t kLineRoom = 256;          // the longest line piece written at once
}  // namespace

engine::Result<std::unique_ptr<Recorder>> Recorder::Open(const std::string& file,
                                                         const RecordingHeader& header) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return engine::Fail("cannot write the recording " + file);
    // The recorder owns `out` from here, so the failing return below closes it through the
    // destructor.
    std::unique_ptr<Recorder> recorder(new Recorder(file, out));
    const std::string line = HeaderJson(header).dump() + "\n";
    recorder->Put(line.data(), line.size());
    recorder->Flush();
    if (!recorder->good_) return engine::Fail("cannot write the recording " + file);
    return recorder;
}

Recorder::Recorder(std::string file, std::FILE* out) : file_(std::move(file)), out_(out) {
    buffer_.resize(kBufferBytes);
}

Recorder::~Recorder() {
    Close();
}

// Compares the screen with what was last recorded. The size starts as 0 by 0, so the first call
// records a real one. Event calls this before its own Put because the reader checks a position
// against the latest size.
void Recorder::ScreenChanged() {
    if (engine::Screen::Width() != width_ || engine::Screen::Height() != height_) {
        width_ = engine::Screen::Width();
        height_ = engine::Screen::Height();
        RecordedEvent size;
        size.kind = RecordedEvent::Kind::Size;
        size.x = float(width_);
        size.y = float(height_);
        Put(size);
    }
    if (engine::Screen::SafeArea() != safeArea_) {
        safeArea_ = engine::Screen::SafeArea();
        RecordedEvent safeArea;
        safeArea.kind = RecordedEvent::Kind::SafeArea;
        safeArea.insets = safeArea_;
        Put(safeArea);
    }
}

void Recorder::Event(const SDL_Event& event) {
    const std::optional<RecordedEvent> recorded = RecordSdlEvent(event);
    if (!recorded) return;
    ScreenChanged();
    Put(*recorded);
}

// The event, after the frame's others.
void Recorder::Put(const RecordedEvent& event) {
    char text[kLineRoom];
    size_t used = 0;
    if (eventsOpen_) {
        text[used++] = ',';
    } else {
        std::memcpy(text, "{\"in\":[", 7);
        used = 7;
    }
    used += WriteRecordedEvent(event, text + used, kLineRoom - used);
    eventsOpen_ = true;
    Put(text, used);
}

void Recorder::Frame(float frameTime, const engine::GamepadState& pads) {
    ScreenChanged();
    // A stick change is one more entry in this frame's event list, so it must be put before the
    // line is closed below.
    if (pads.leftStick.x != pads_.leftStick.x || pads.leftStick.y != pads_.leftStick.y ||
        pads.rightStick.x != pads_.rightStick.x || pads.rightStick.y != pads_.rightStick.y) {
        pads_ = pads;
        RecordedEvent pad;
        pad.kind = RecordedEvent::Kind::Pad;
        pad.x = pads.leftStick.x;
        pad.y = pads.leftStick.y;
        pad.rightX = pads.rightStick.x;
        pad.rightY = pads.rightStick.y;
        Put(pad);
    }
    char text[kLineRoom];
    // Nine significant digits tell any two floats apart, so the step survives the text: 1/60
    // becomes `{"dt":0.0166666675}` when the frame had no events.
    const int used = std::snprintf(text, sizeof text, "%s\"dt\":%.9g}\n", eventsOpen_ ? "]," : "{",
                                   double(frameTime));
    eventsOpen_ = false;
    Put(text, size_t(used));
}

void Recorder::AfterFrame(engine::Engine& engine) {
    const engine::FrameTime& time = engine.Time();
    if (time.time >= nextDigest_) {
        // The next whole second after now, so a long step gives one digest, not several: at 3.4
        // the next is due at 4.0.
        nextDigest_ = std::floor(time.time) + 1.0;
        char text[kLineRoom];
        const int used = std::snprintf(
            text, sizeof text, "{\"digest\":\"%016" PRIx64 "\",\"frame\":%" PRIu64 ",\"t\":%.6f}\n",
            StateDigest(engine), time.frameCount, time.time);
        Put(text, size_t(used));
    }
    // Between races the file catches up, so a sitting cut short keeps its finished levels.
    const bool levelOver =
        game::GameManager::IsLevelCompleted() || game::GameManager::IsLevelFailed();
    const unsigned loads = engine.Scenes().Activations();
    if ((levelOver && !levelOver_) || loads != loads_) Flush();
    levelOver_ = levelOver;
    loads_ = loads;
}

void Recorder::Put(const char* text, size_t size) {
    if (buffer_.size() - used_ < size + kLineRoom) Flush();
    std::memcpy(buffer_.data() + used_, text, size);
    used_ += size;
}

// Empties the buffer even when the write fails: play goes on, and good_ remembers the loss.
void Recorder::Flush() {
    if (used_ && std::fwrite(buffer_.data(), 1, used_, out_) != used_) good_ = false;
    if (std::fflush(out_) != 0) good_ = false;
    used_ = 0;
}

bool Recorder::Close() {
    // The destructor calls this again after an explicit Close, and out_ must not be closed twice.
    if (closed_) return good_;
    closed_ = true;
    if (eventsOpen_) Put("]}\n", 3);  // the events after the last frame (a closed window)
    Put("{\"end\":true}\n", 13);
    Flush();
    if (std::fclose(out_) != 0) good_ = false;
    return good_;
}

}  // namespace app
