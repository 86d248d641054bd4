/*
 * Turns SDL input into small records and back, and turns the records into short JSON lists and
 * back. RecordSdlEvent keeps only the events it has a record for, and WriteRecordedEvent prints a
 * record into the caller's buffer. In the other direction ReadRecordedEvent finds the kind by its
 * name, lets ReadFields fill in the values and OnScreen check their range, and ToSdlEvent builds
 * an SDL event from the result. Writer and reader must agree on the names and on the order of the
 * values.
 */
#include "app/replay/RecordedEvent.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace app {
namespace {

using Kind = RecordedEvent::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
// Used for writing and for reading. WriteRecordedEvent spells out "key", "pad" and "safe" itself,
// so renaming one of those means changing it there as well. The array size must equal the number
// of entries: a spare one would have a null name, which the comparison while reading cannot take.
constexpr std::array<KindName, 12> kKindNames{{{Kind::MouseMove, "mm"},
                                               {Kind::MouseDown, "md"},
                                               {Kind::MouseUp, "mu"},
                                               {Kind::FingerDown, "fd"},
                                               {Kind::FingerMove, "fm"},
                                               {Kind::FingerUp, "fu"},
                                               {Kind::Key, "key"},
                                               {Kind::Focus, "focus"},
                                               {Kind::Quit, "quit"},
                                               {Kind::Size, "size"},
                                               {Kind::Pad, "pad"},
                                               {Kind::SafeArea, "safe"}}};

struct KeyName {
    int key;
    const char* name;
};
// Each key that GameKey can return needs an entry here, or it would be written as "?".
constexpr std::array<KeyName, 3> kKeyNames{
    {{SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_RETURN, "Return"}}};

const char* NameOf(Kind kind) {
    for (const KindName& entry : kKindNames)
        if (entry.kind == kind) return entry.name;
    // No entry has this name, so a list written with it is refused as unknown when it is read.
    return "?";
}

const char* KeyNameOf(int key) {
    for (const KeyName& entry : kKeyNames)
        if (entry.key == key) return entry.name;
    return "?";
}

// The game reads these keys as one of three: the back key is Escape, the keypad's Enter Return.
std::optional<int> GameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return SDLK_ESCAPE;
        case SDLK_SPACE:
            return SDLK_SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return SDLK_RETURN;
        // Other keys are not recorded at all.
        default:
            return std::nullopt;
    }
}

// The remaining fields keep their defaults; kinds without a position pass zeros.
RecordedEvent At(Kind kind, float x, float y) {
    RecordedEvent recorded;
    recorded.kind = kind;
    recorded.x = x;
    recorded.y = y;
    return recorded;
}

std::optional<RecordedEvent> RecordWindowEvent(const SDL_WindowEvent& window) {
    // Three ways of leaving the window become one kind. ToSdlEvent gives it back as a lost focus,
    // so a replay does not tell a minimized window from a hidden one.
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            return At(Kind::Focus, 0, 0);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<RecordedEvent> RecordSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also sends mouse events made up from touches, marked with this id. The finger
            // events below already cover the touch, so keeping both would record it twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return At(Kind::MouseMove, float(event.motion.x), float(event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button is kept, which is why a record needs no button field and
            // ToSdlEvent can fill in the left one.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return At(event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                      float(event.button.x), float(event.button.y));
        case SDL_KEYDOWN: {
            const std::optional<int> key = GameKey(event.key.keysym.sym);
            // A held key sends repeats; only the first press counts. Key releases have no case
            // here, so they are dropped.
            if (event.key.repeat || !key) return std::nullopt;
            RecordedEvent recorded = At(Kind::Key, 0, 0);
            recorded.key = *key;
            return recorded;
        }
        case SDL_WINDOWEVENT:
            return RecordWindowEvent(event.window);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = event.type == SDL_FINGERDOWN     ? Kind::FingerDown
                              : event.type == SDL_FINGERMOTION ? Kind::FingerMove
                                                               : Kind::FingerUp;
            // SDL gives finger positions as fractions of the window, 0 to 1, where the mouse has
            // pixels. OnScreen therefore checks the two differently.
            RecordedEvent recorded = At(kind, event.tfinger.x, event.tfinger.y);
            recorded.finger = static_cast<long long>(event.tfinger.fingerId);
            return recorded;
        }
        case SDL_QUIT:
            return At(Kind::Quit, 0, 0);
        default:
            return std::nullopt;
    }
}

SDL_Event ToSdlEvent(const RecordedEvent& recorded) {
    SDL_Event event{};
    switch (recorded.kind) {
        case Kind::MouseMove:
            event.type = SDL_MOUSEMOTION;
            // The cast cuts off a fraction: a recorded mouse position is whole anyway, but one
            // read from a file as 10.9 becomes 10.
            event.motion.x = int(recorded.x);
            event.motion.y = int(recorded.y);
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            event.type = recorded.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = int(recorded.x);
            event.button.y = int(recorded.y);
            break;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            event.type = recorded.kind == Kind::FingerDown   ? SDL_FINGERDOWN
                         : recorded.kind == Kind::FingerMove ? SDL_FINGERMOTION
                                                             : SDL_FINGERUP;
            event.tfinger.fingerId = SDL_FingerID(recorded.finger);
            event.tfinger.x = recorded.x;
            event.tfinger.y = recorded.y;
            break;
        case Kind::Key:
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = recorded.key;
            break;
        case Kind::Focus:
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        // Size, Pad and SafeArea have no SDL event of their own here and share the quit event.
        // RecordSdlEvent does not produce these three kinds either, so a caller has to tell them
        // apart by kind before converting.
        case Kind::Quit:
        case Kind::Size:
        case Kind::Pad:
        case Kind::SafeArea:
            event.type = SDL_QUIT;
            break;
    }
    return event;
}

// Returns the length without the closing zero, or 0 when the text did not fit. The caller must
// heed the 0, because the buffer may then hold a cut-off text.
size_t WriteRecordedEvent(const RecordedEvent& event, char* out, size_t room) {
    int written = 0;
    const char* name = NameOf(event.kind);
    switch (event.kind) {
        case Kind::MouseMove:
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::Size:
            // A mouse move to (120, 45) is written as ["mm",120,45].
            written = std::snprintf(out, room, "[\"%s\",%d,%d]", name, int(event.x), int(event.y));
            break;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            // Nine digits give back the same float.
            written = std::snprintf(out, room, "[\"%s\",%lld,%.9g,%.9g]", name, event.finger,
                                    double(event.x), double(event.y));
            break;
        case Kind::Key:
            written = std::snprintf(out, room, "[\"key\",\"%s\"]", KeyNameOf(event.key));
            break;
        case Kind::Pad:
            written = std::snprintf(out, room, "[\"pad\",%.9g,%.9g,%.9g,%.9g]", double(event.x),
                                    double(event.y), double(event.rightX), double(event.rightY));
            break;
        case Kind::SafeArea:
            // Top, right, bottom, left: ReadFields fills the sides in this same order.
            written = std::snprintf(out, room, "[\"safe\",%d,%d,%d,%d]", event.insets.top,
                                    event.insets.right, event.insets.bottom, event.insets.left);
            break;
        case Kind::Focus:
        case Kind::Quit:
            written = std::snprintf(out, room, "[\"%s\"]", name);
            break;
    }
    // snprintf returns the length the whole text would have had, so a length equal to room already
    // means it was cut. ["quit"] has 8 characters and needs room for 9.
    return written > 0 && size_t(written) < room ? size_t(written) : 0;
}

namespace {

// Also false when the list is too short. A value that is not finite may already have been stored
// in out by then, so the caller must drop the event on false.
bool ReadNumber(const nlohmann::json& value, size_t index, float& out) {
    if (index >= value.size() || !value[index].is_number()) return false;
    out = value[index].get<float>();
    // Tested after the conversion to float, as that is the value used from here on.
    return std::isfinite(out);
}

// A held drag may leave the window; anything further is no place a pointer was.
bool OnScreen(const RecordedEvent& event, int width, int height) {
    switch (event.kind) {
        case Kind::MouseMove:
        case Kind::MouseDown:
        case Kind::MouseUp:
            // Allows one window's size beyond each edge: in a window 800 wide, x may run from -800
            // up to, but not including, 1600.
            return event.x >= -width && event.x < 2.0f * width && event.y >= -height &&
                   event.y < 2.0f * height;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            return event.x >= 0 && event.x <= 1 && event.y >= 0 && event.y <= 1;
        case Kind::Size:
            // This is the new size of the window, so it is held to fixed limits and not to the
            // width and height passed in.
            return event.x >= 1 && event.x <= 16384 && event.y >= 1 && event.y <= 16384;
        case Kind::Pad:
            return std::fabs(event.x) <= 1 && std::fabs(event.y) <= 1 &&
                   std::fabs(event.rightX) <= 1 && std::fabs(event.rightY) <= 1;
        case Kind::SafeArea:
            // Opposite insets may use up the window but not exceed it: in a window 400 high, 100
            // at the top and 300 at the bottom still pass.
            return event.insets.top >= 0 && event.insets.right >= 0 && event.insets.bottom >= 0 &&
                   event.insets.left >= 0 && event.insets.top + event.insets.bottom <= height &&
                   event.insets.left + event.insets.right <= width;
        // Key, Focus and Quit carry no numbers to check.
        default:
            return true;
    }
}

// Why the fields do not fit, after the kind's name.
engine::Result<RecordedEvent> ReadFields(const nlohmann::json& value, Kind kind) {
    RecordedEvent event;
    event.kind = kind;
    // The first element is the kind. The list must not be empty, or the subtraction would wrap
    // around; ReadRecordedEvent checks that before it calls.
    const size_t fields = value.size() - 1;
    switch (kind) {
        case Kind::MouseMove:
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::Size:
            // The count must match exactly, so a list with extra values is refused and not quietly
            // shortened. Testing it first also keeps the reads within the list.
            if (fields == 2 && ReadNumber(value, 1, event.x) && ReadNumber(value, 2, event.y))
                return event;
            return engine::Fail("needs two numbers");
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            if (fields == 3 && value[1].is_number_integer() && ReadNumber(value, 2, event.x) &&
                ReadNumber(value, 3, event.y)) {
                // The id is read as a whole number because a float would lose the digits of a
                // large one.
                event.finger = value[1].get<long long>();
                return event;
            }
            return engine::Fail("needs a finger id and two numbers");
        case Kind::Pad:
            if (fields == 4 && ReadNumber(value, 1, event.x) && ReadNumber(value, 2, event.y) &&
                ReadNumber(value, 3, event.rightX) && ReadNumber(value, 4, event.rightY))
                return event;
            return engine::Fail("needs four numbers (the left and right sticks)");
        case Kind::SafeArea: {
            // Pointers to the four fields in the order of the list, so one loop can fill them all.
            int* sides[] = {&event.insets.top, &event.insets.right, &event.insets.bottom,
                            &event.insets.left};
            // A wrong count skips the loop and a value that is not whole leaves it; both end at
            // the failure below. Only the fourth good value returns the event.
            for (size_t side = 0; fields == 4 && side < 4; ++side) {
                if (!value[side + 1].is_number_integer()) break;
                *sides[side] = value[side + 1].get<int>();
                if (side == 3) return event;
            }
            return engine::Fail("needs four whole numbers (top, right, bottom, left)");
        }
        case Kind::Key:
            // Names must match to the letter: "escape" is refused.
            for (const KeyName& key : kKeyNames)
                if (fields == 1 && value[1] == key.name) {
                    event.key = key.key;
                    return event;
                }
            return engine::Fail("needs Escape, Space or Return");
        case Kind::Focus:
        case Kind::Quit:
            if (fields == 0) return event;
            return engine::Fail("takes no values");
    }
    // Each kind in kKindNames returns from the switch above, so this answers only for a kind that
    // has no case.
    return engine::Fail("is not read");
}

}  // namespace

engine::Result<RecordedEvent> ReadRecordedEvent(const nlohmann::json& value, int width,
                                                int height) {
    // Comes first because everything after it relies on a list with a name in front.
    if (!value.is_array() || value.empty() || !value[0].is_string())
        return engine::Fail("an input event is a list that starts with its kind, got " +
                            value.dump());
    const std::string name = value[0].get<std::string>();
    for (const KindName& entry : kKindNames) {
        if (name != entry.name) continue;
        engine::Result<RecordedEvent> event = ReadFields(value, entry.kind);
        // ReadFields gives only the end of the message, and the event and its name go in front:
        // input event ["mm",5]: 'mm' needs two numbers.
        if (!event)
            return engine::Fail("input event " + value.dump() + ": '" + name + "' " +
                                event.Error());
        // Checked only once the fields are read. In an 800x600 window ["mm",1700,10] has the right
        // form but is refused here, as 1700 is not below 1600.
        if (!OnScreen(*event, width, height))
            return engine::Fail("input event " + value.dump() +
                                (event->kind == Kind::Pad
                                     ? std::string(" is beyond a stick's range")
                                 : event->kind == Kind::SafeArea
                                     ? " is no safe area of the " + std::to_string(width) + "x" +
                                           std::to_string(height) + " window"
                                     : " is off the " + std::to_string(width) + "x" +
                                           std::to_string(height) + " window"));
        return event;
    }
    // Reached when no entry of the table has this name.
    return engine::Fail("unknown input event '" + name + "'");
}

}  // namespace app
