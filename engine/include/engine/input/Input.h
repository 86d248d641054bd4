#pragma once

#include <deque>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// The keys that players reach for on a desktop: Escape as a phone's back
// key, Space and Return as a tap on the screen's main button.
enum class Key { Escape, Space, Return };

// This frame's pointer and touch state, built at the start of the frame from
// the events injected since the last one (by the window loop, tests or the
// automation driver). A press and its release that arrive between the same two
// frames are spread over two frames, so every press is seen going down.
class Input : public EngineSystem {
public:
    explicit Input(Engine& engine) : EngineSystem(engine) {}

    // The current engine's input.
    static Input& Current();

    void BeginFrame() override;

    bool PrimaryButtonDown() const { return primaryDown_; }  // went down this frame
    bool PrimaryButtonUp() const { return primaryUp_; }      // went up this frame
    bool PrimaryButtonHeld() const { return primaryHeld_; }
    bool KeyDown(Key key) const { return keysDown_ & KeyBit(key); }  // went down this frame
    Vector2 PointerPosition() const { return pointerPosition_; }
    // The press of the primary button went down on a UI control: from its
    // frame to the frame of its release it belongs to that control alone.
    bool PointerOverUI() const { return pointerOverUI_; }
    // The window lost focus or was hidden since the last frame; only counted
    // in runs that pause on it (EngineOptions::pauseOnFocusLoss).
    bool FocusLost() const { return focusLost_; }

    // The UI's claim on this frame's new presses (UIEventSystem).
    void ClaimPointerForUI() { pointerOverUI_ = true; }
    void ClaimTouchForUI(int fingerId);

    // Includes the fingers that ended or were cancelled this frame.
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }

    // Per-finger tracking, switched on by the behaviours that follow fingers
    // (counted, so each one switches it off again for itself only). While it is
    // off, ActiveTouches is empty; the basic list above is always kept.
    void EnableTouchTracking() { ++touchTrackingUsers_; }
    void DisableTouchTracking() {
        if (touchTrackingUsers_ > 0) --touchTrackingUsers_;
    }
    bool TouchTrackingEnabled() const { return touchTrackingUsers_ > 0; }
    const std::vector<Touch>& ActiveTouches() const;

    void InjectPointerMove(Vector2 position);
    void InjectPointerDown(Vector2 position);
    void InjectPointerUp(Vector2 position);
    void InjectTouchBegan(int fingerId, Vector2 position);
    void InjectTouchMoved(int fingerId, Vector2 position);
    void InjectTouchEnded(int fingerId, Vector2 position);
    void InjectTouchCancelled(int fingerId, Vector2 position);
    void InjectKeyDown(Key key);
    void InjectFocusLost();

private:
    enum class EventKind {
        PointerMove,
        PointerDown,
        PointerUp,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyDown,
        FocusLost
    };
    struct Event {
        EventKind kind;
        int fingerId;
        Vector2 position;
    };

    // False when the event would be a second edge this frame: it waits for the next.
    bool Apply(const Event& event);
    Touch* FindTouch(int fingerId);
    static unsigned KeyBit(Key key) { return 1u << unsigned(key); }

    std::deque<Event> pending_;
    bool primaryDown_ = false, primaryUp_ = false, primaryHeld_ = false;
    bool pointerOverUI_ = false;
    bool focusLost_ = false;
    unsigned keysDown_ = 0;
    Vector2 pointerPosition_;
    std::vector<Touch> touches_;
    int touchTrackingUsers_ = 0;
};

}  // namespace engine
