#pragma once

union SDL_Event;

namespace engine {

class Input;

// Hands one SDL event to the engine's input; the window size turns SDL's
// normalised finger positions into pixels. Mouse events that SDL makes up for
// touches are dropped: the finger events already carry that press. On a
// desktop the left mouse button also stands in for a finger (kMouseFingerId),
// so touch-driven play works there too. A window losing focus, hidden or
// minimised is a focus loss. True when the event was an input event.
bool FeedSdlEvent(Input& input, const SDL_Event& event, int windowWidth, int windowHeight,
                  bool mouseAsTouch = true);

inline constexpr int kMouseFingerId = -1;

}  // namespace engine
