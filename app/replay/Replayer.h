#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/replay/Recording.h"
#include "engine/input/Gamepads.h"

namespace engine {
class Engine;
}

namespace app {

// Plays a recording back frame by frame: the events of each frame, then its time step, and after
// it the comparison of the game's state with the digest the recording holds for that frame.
class Replayer {
public:
    // With `playOn` a difference is told once and the replay goes on to the recording's end.
    Replayer(Recording recording, bool playOn);

    const Recording& Played() const { return recording_; }
    // The next frame, or null when every frame has been played.
    const RecordedFrame* Next();
    std::span<const RecordedEvent> EventsOf(const RecordedFrame& frame) const;
    // The window the recorded game measured its input in, as of the events fed so far.
    void SizeFrom(const RecordedEvent& size);
    // The recorded screen's safe area, as of the events fed so far (none before the first).
    void SafeAreaFrom(const RecordedEvent& safeArea) { safeArea_ = safeArea.insets; }
    engine::SafeAreaInsets SafeArea() const { return safeArea_; }
    // The recorded controllers' sticks, on a virtual pad of the replay's own from the first on.
    void PadFrom(const RecordedEvent& pad);
    // The recorded controllers' sticks as of the events fed so far (what a new recording keeps).
    const engine::GamepadState& Pads() const { return pads_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // After the frame Next gave: empty, or where the game first differs from the recording
    // (stop there unless told to play on).
    std::string Check(engine::Engine& engine);
    bool PlaysOn() const { return playOn_; }
    // Empty when the replay got through every frame, else what was left unplayed.
    std::string Unplayed() const;

private:
    std::string Difference(engine::Engine& engine, const RecordedDigest& digest) const;

    Recording recording_;
    bool playOn_;
    size_t next_ = 0;
    size_t nextDigest_ = 0;
    int width_, height_;
    engine::SafeAreaInsets safeArea_;
    bool differed_ = false;
    std::optional<engine::VirtualGamepad> pad_;
    engine::GamepadState pads_;
};

}  // namespace app
