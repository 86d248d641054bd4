#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/Recording.h"
#include "engine/core/Result.h"
#include "engine/input/Gamepads.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

// Writes a sitting as it is played: every input event the game reads, every frame's time step,
// and the game's state digest every second of game time. A racing frame only formats into a
// buffer made at the start; the file is written when a level ends or a scene loads, when the
// buffer is nearly full, and at the end.
class Recorder {
public:
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Fails when the file cannot be written; the header is on disk when this returns.
    static engine::Result<std::unique_ptr<Recorder>> Open(const std::string& file,
                                                          const RecordingHeader& header);

    // An event the frame driver was fed, before the frame it belongs to.
    void Event(const SDL_Event& event);
    // The frame that ran: its time step and the SDL controllers' sticks it read.
    void Frame(float frameTime, const engine::GamepadState& pads);
    void AfterFrame(engine::Engine& engine);
    // Writes what is held, so that the file holds the sitting so far (its last line may be cut).
    void WriteOut() { Flush(); }
    // Writes the end line and what is held; false when the file did not take it all.
    bool Close();

    const std::string& File() const { return file_; }

private:
    Recorder(std::string file, std::FILE* out);
    // The screen's size and safe area, recorded when they change.
    void ScreenChanged();
    void Put(const RecordedEvent& event);
    void Put(const char* text, size_t size);
    void Flush();

    std::string file_;
    std::FILE* out_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    bool eventsOpen_ = false;  // the current frame's event list is begun
    bool good_ = true;
    bool closed_ = false;
    int width_ = 0, height_ = 0;
    engine::SafeAreaInsets safeArea_;  // none until the platform gives one
    engine::GamepadState pads_;
    double nextDigest_ = 1.0;
    unsigned loads_ = 0;
    bool levelOver_ = false;
};

}  // namespace app
