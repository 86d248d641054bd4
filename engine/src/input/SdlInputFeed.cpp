/*
 * Translates SDL events into calls on Input, which queues them for its next frame. It returns true
 * for events it recognises, including those it deliberately swallows, and false for the rest. With
 * mouseAsTouch the left button also plays a finger under kMouseFingerId, so one click feeds both
 * the pointer and the touches.
 */
#include "engine/input/SdlInputFeed.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

bool FeedSdlEvent(Input& input, const SDL_Event& event, int windowWidth, int windowHeight,
                  bool mouseAsTouch) {
    // SDL gives finger positions as fractions of the window, while mouse positions are in window
    // units: x = 0.5 in a window 800 wide becomes 400.
    const auto finger = [&](const SDL_TouchFingerEvent& touch) {
        return Vector2{touch.x * float(windowWidth), touch.y * float(windowHeight)};
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL can make mouse events out of touches. The same finger also arrives as finger
            // events below, so passing these on would count it twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.InjectPointerMove({float(event.motion.x), float(event.motion.y)});
            // Ignored by the input while the stand-in finger is not down.
            if (mouseAsTouch)
                input.InjectTouchMoved(kMouseFingerId,
                                       {float(event.motion.x), float(event.motion.y)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            const Vector2 position{float(event.button.x), float(event.button.y)};
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.InjectPointerDown(position);
                if (mouseAsTouch) input.InjectTouchBegan(kMouseFingerId, position);
            } else {
                input.InjectPointerUp(position);
                if (mouseAsTouch) input.InjectTouchEnded(kMouseFingerId, position);
            }
            return true;
        }
        case SDL_KEYDOWN:
            // Holding a key makes SDL repeat the event; only the first press counts.
            if (event.key.repeat) return true;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:  // a phone's back key
                    input.InjectKeyDown(Key::Escape);
                    return true;
                case SDLK_SPACE:
                    input.InjectKeyDown(Key::Space);
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input.InjectKeyDown(Key::Return);
                    return true;
                default:
                    return false;
            }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:  // also a browser tab going to the background
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Minimising may raise more than one of these events. Input merely sets a flag
                    // for each, so those applied in one frame count as one loss.
                    input.InjectFocusLost();
                    return true;
                default:
                    return false;
            }
        case SDL_FINGERDOWN:
            input.InjectTouchBegan(int(event.tfinger.fingerId), finger(event.tfinger));
            return true;
        case SDL_FINGERMOTION:
            input.InjectTouchMoved(int(event.tfinger.fingerId), finger(event.tfinger));
            return true;
        case SDL_FINGERUP:
            input.InjectTouchEnded(int(event.tfinger.fingerId), finger(event.tfinger));
            return true;
        default:
            return false;
    }
}

}  // namespace engine
