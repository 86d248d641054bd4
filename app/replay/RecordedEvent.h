#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/platform/Screen.h"

union SDL_Event;

namespace app {

// One input event as a recording keeps it: only what the game reads of it, so that replaying it
// through the same feed gives the game the same input. Mouse positions are window pixels,
// finger positions SDL's 0..1 of the window, as they came.
struct RecordedEvent {
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        FingerDown,
        FingerMove,
        FingerUp,
        Key,
        Focus,
        Quit,
        Size,
        Pad,      // the SDL controllers' sticks from this frame on
        SafeArea  // the screen's safe area from this frame on
    };
    Kind kind = Kind::Quit;
    float x = 0, y = 0;            // a position, the window's size for Size, the left stick for Pad
    float rightX = 0, rightY = 0;  // the right stick for Pad
    long long finger = 0;          // the finger's id
    int key = 0;                   // the SDL key code the game reads (Escape, Space, Return)
    engine::SafeAreaInsets insets;  // for SafeArea
};

// The recorded form of an SDL event, or nothing when the game does not read it.
std::optional<RecordedEvent> RecordSdlEvent(const SDL_Event& event);
// The SDL event that feeds the game the recorded one (not for Size, Pad and SafeArea, which are no
// SDL events here).
SDL_Event ToSdlEvent(const RecordedEvent& event);

// Writes the event as a JSON array (`["md",120,344]`) into `out` without allocating; the
// number of characters written, or 0 when `room` is too small.
size_t WriteRecordedEvent(const RecordedEvent& event, char* out, size_t room);
// The event of a recording's JSON array, or why it is none. `width` and `height` are the window's
// size at that point: a position off the window is refused.
engine::Result<RecordedEvent> ReadRecordedEvent(const nlohmann::json& value, int width, int height);

}  // namespace app
