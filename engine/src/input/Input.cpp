/*
 * Turns injected pointer, touch, key and focus events into state that holds still for a frame. The
 * Inject methods only queue; BeginFrame clears what lasted one frame, then applies events in order
 * until Apply refuses one, which stays at the front for the next frame. That way a press and
 * release arriving together are still seen as two separate steps.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

PD_REGISTER_ENGINE_SYSTEM(Input, 0);

Input& Input::Current() {
    return *Engine::Current().GetSystem<Input>();
}

void Input::BeginFrame() {
    primaryDown_ = primaryUp_ = focusLost_ = false;
    // Runs before new events are applied, so the flag lasts through the press and the frame of its
    // release, and is cleared one frame later.
    if (!primaryHeld_) pointerOverUI_ = false;
    keysDown_ = 0;
    // A lifted or cancelled finger stays listed for the frame that reports it and goes here.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    });
    // Stationary also tells Apply that the touch has not changed yet this frame.
    for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;
    while (!pending_.empty() && Apply(pending_.front())) pending_.pop_front();
}

const std::vector<Touch>& Input::ActiveTouches() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::vector<Touch> none;
    return TouchTrackingEnabled() ? touches_ : none;
}

Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// Returns false to make the event wait, and with it everything queued behind it, so order is kept.
// True means it is used up, even if it had no effect.
bool Input::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::PointerMove:
            pointerPosition_ = event.position;
            return true;
        case EventKind::PointerDown:
            // One press or release per frame: with down, up, down queued, the three take effect on
            // three successive frames.
            if (primaryDown_ || primaryUp_) return false;
            pointerPosition_ = event.position;
            primaryDown_ = primaryHeld_ = true;
            return true;
        case EventKind::PointerUp:
            if (primaryDown_ || primaryUp_) return false;
            pointerPosition_ = event.position;
            primaryUp_ = true;
            primaryHeld_ = false;
            return true;
        case EventKind::TouchBegan:
            if (Touch* touch = FindTouch(event.fingerId)) {
                if (touch->phase != TouchPhase::Stationary) return false;
                // A finger we never saw lift: start it over.
                *touch = {event.fingerId, TouchPhase::Began, event.position};
                return true;
            }
            touches_.push_back({event.fingerId, TouchPhase::Began, event.position});
            return true;
        case EventKind::TouchMoved:
            if (Touch* touch = FindTouch(event.fingerId)) {
                // The move waits a frame; by then the ended touch is erased, so the move finds no
                // finger and is dropped.
                if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled)
                    return false;
                touch->position = event.position;
                if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            }
            return true;
        case EventKind::KeyDown:
            // Key events carry the key in fingerId, as InjectKeyDown stores it. Bits add up, so
            // several keys can go down in one frame.
            keysDown_ |= KeyBit(Key(event.fingerId));
            return true;
        case EventKind::FocusLost:
            focusLost_ = engine_.PausesOnFocusLoss();
            return true;
        case EventKind::TouchEnded:
        case EventKind::TouchCancelled:
            if (Touch* touch = FindTouch(event.fingerId)) {
                // A tap that begins and ends between two frames shows Began first and Ended a
                // frame later. A touch that only moved may end in the same frame, and Ended then
                // replaces Moved.
                if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended ||
                    touch->phase == TouchPhase::Cancelled)
                    return false;
                touch->position = event.position;
                touch->phase =
                    event.kind == EventKind::TouchEnded ? TouchPhase::Ended : TouchPhase::Cancelled;
            }
            return true;
    }
    return true;
}

void Input::InjectPointerMove(Vector2 position) {
    pending_.push_back({EventKind::PointerMove, 0, position});
}
void Input::InjectPointerDown(Vector2 position) {
    pending_.push_back({EventKind::PointerDown, 0, position});
}
void Input::InjectPointerUp(Vector2 position) {
    pending_.push_back({EventKind::PointerUp, 0, position});
}
void Input::InjectTouchBegan(int fingerId, Vector2 position) {
    pending_.push_back({EventKind::TouchBegan, fingerId, position});
}
void Input::InjectTouchMoved(int fingerId, Vector2 position) {
    pending_.push_back({EventKind::TouchMoved, fingerId, position});
}
void Input::InjectTouchEnded(int fingerId, Vector2 position) {
    pending_.push_back({EventKind::TouchEnded, fingerId, position});
}
void Input::InjectTouchCancelled(int fingerId, Vector2 position) {
    pending_.push_back({EventKind::TouchCancelled, fingerId, position});
}
void Input::InjectKeyDown(Key key) {
    pending_.push_back({EventKind::KeyDown, int(key), {}});
}
void Input::InjectFocusLost() {
    pending_.push_back({EventKind::FocusLost, 0, {}});
}

void Input::ClaimTouchForUI(int fingerId) {
    if (Touch* touch = FindTouch(fingerId)) touch->overUI = true;
}

}  // namespace engine
