/*
 * Adds up the recorded frame times to date each event, then feeds the events in order to a maker
 * that writes JSON steps. Keys, quits and stick values become steps at once, while a press gathers
 * points from its down to its up and is written when it lets go. Each step goes through one
 * running clock, which puts a wait before it when time has passed. Events must come in recorded
 * order, because window size, held press and clock carry over from one to the next.
 */
#include "app/replay/ScriptFromReplay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Kind = RecordedEvent::Kind;

constexpr float kScriptWidth = 1080, kScriptHeight = 1920;  // the headless screen
constexpr double kTapSeconds = 0.25;
constexpr float kTapTravel = 12;  // script pixels a tap's finger may wander
constexpr double kDragSample = 0.1;

struct Point {
    double time;
    float x, y;
};

// Keeps three decimals, so 0.12345 becomes 0.123.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

// Turns the recording's presses into script steps, in order.
class ScriptMaker {
public:
    explicit ScriptMaker(const RecordingHeader& header)
        : width_(float(header.windowWidth)), height_(float(header.windowHeight)) {}

    void Feed(const RecordedEvent& event, double time) {
        switch (event.kind) {
            case Kind::Size:
                width_ = event.x;
                height_ = event.y;
                break;
            case Kind::MouseDown:
            case Kind::FingerDown:
                // One press at a time: a second finger that lands while one is held is ignored,
                // and its moves and lift then fail Holds.
                if (!press_)
                    press_ = Press{event.kind == Kind::FingerDown, event.finger, {At(event, time)}};
                break;
            case Kind::MouseMove:
            case Kind::FingerMove:
                if (Holds(event)) press_->points.push_back(At(event, time));
                break;
            case Kind::MouseUp:
            case Kind::FingerUp:
                if (!Holds(event)) break;
                // The lift adds its own point first, so the press's length runs up to the release
                // even if the finger never moved.
                press_->points.push_back(At(event, time));
                Release();
                break;
            case Kind::Key:
                Step(time, {{"do", "key"},
                            {"key", event.key == 27    ? "Escape"
                                    : event.key == ' ' ? "Space"
                                                       : "Return"}});
                break;
            case Kind::Quit:
                Step(time, {{"do", "quit"}});
                break;
            case Kind::Focus:
                ++focusLosses_;
                break;
            case Kind::Pad:
                Step(time, {{"do", "stick"}, {"value", {Rounded(event.x), Rounded(event.y)}}});
                break;
            case Kind::SafeArea:
                safeArea_ = event.insets;
                break;
        }
    }

    Json Script(const std::string& file) const {
        std::string about = "from the recording " + file;
        if (focusLosses_)
            about += "; its " + std::to_string(focusLosses_) + " focus losses have no step";
        if (safeArea_ != engine::SafeAreaInsets{})
            about += "; play it with --safe-area " + std::to_string(safeArea_.top) + "," +
                     std::to_string(safeArea_.right) + "," + std::to_string(safeArea_.bottom) +
                     "," + std::to_string(safeArea_.left) + ", the safe area it was recorded in";
        return {{"about", about}, {"steps", steps_}};
    }

private:
    struct Press {
        bool finger;
        long long id;
        std::vector<Point> points;
    };

    // Finger positions are used as fractions of the window, but mouse positions are divided by its
    // current size: x 270 in a window 540 wide is 0.5, so 540 on the script's screen.
    Point At(const RecordedEvent& event, double time) const {
        const bool finger = event.kind == Kind::FingerDown || event.kind == Kind::FingerMove ||
                            event.kind == Kind::FingerUp;
        const float x = finger ? event.x : event.x / width_;
        const float y = finger ? event.y : event.y / height_;
        return {time, std::round(x * kScriptWidth), std::round(y * kScriptHeight)};
    }

    bool Holds(const RecordedEvent& event) const {
        if (!press_) return false;
        const bool finger = event.kind == Kind::FingerMove || event.kind == Kind::FingerUp;
        return finger == press_->finger && (!finger || event.finger == press_->id);
    }

    // Travel is the furthest distance from the start, not the path's length or its end, so a
    // finger that goes 50 pixels out and comes back still makes a drag.
    void Release() {
        const std::vector<Point>& points = press_->points;
        const Point& start = points.front();
        const double seconds = points.back().time - start.time;
        float travel = 0;
        for (const Point& point : points)
            travel = std::max(travel, std::hypot(point.x - start.x, point.y - start.y));
        if (seconds <= kTapSeconds && travel <= kTapTravel) {
            Step(start.time, {{"do", "tap"}, {"at", {start.x, start.y}}});
        } else {
            Step(start.time, {{"do", "drag"},
                              {"at", {start.x, start.y}},
                              {"through", Through(points, seconds)},
                              {"seconds", Rounded(seconds)}});
            // A drag takes up its own time, so the clock moves to its end. A tap leaves it at the
            // press: a tap at 1.0 s followed by a key at 2.0 s gets a wait of 1.0.
            cursor_ = points.back().time;
        }
        // Must come last, as points and start refer into the press.
        press_.reset();
    }

    // Where the press was at each tenth of a second, the last point last.
    static Json Through(const std::vector<Point>& points, double seconds) {
        // A drag of 0.34 s gets 3 legs. At least one leg keeps the end point even for zero
        // seconds, and the cap of 50 makes legs longer than a tenth once a drag passes about 5 s.
        const int legs = std::clamp(int(std::lround(seconds / kDragSample)), 1, 50);
        Json through = Json::array();
        size_t at = 0;
        for (int leg = 1; leg <= legs; ++leg) {
            const double time = points.front().time + seconds * leg / legs;
            while (at + 1 < points.size() && points[at + 1].time <= time + 1e-9) ++at;
            through.push_back({points[at].x, points[at].y});
        }
        return through;
    }

    void Step(double time, Json step) {
        if (time - cursor_ >= 0.001)
            steps_.push_back({{"do", "wait"}, {"seconds", Rounded(time - cursor_)}});
        // A press is written at its release but dated at its start, which can lie before a key
        // already written; the clock then stays put and no wait is added.
        cursor_ = std::max(cursor_, time);
        steps_.push_back(std::move(step));
    }

    float width_, height_;
    std::optional<Press> press_;
    double cursor_ = 0;
    int focusLosses_ = 0;
    engine::SafeAreaInsets safeArea_;  // the last the recording gave
    // Starts as an array so that a recording without steps gives an empty list, not null.
    Json steps_ = Json::array();
};

}  // namespace

nlohmann::ordered_json ScriptFromRecording(const Recording& recording) {
    ScriptMaker maker(recording.header);
    double time = 0;
    for (const RecordedFrame& frame : recording.frames) {
        for (size_t i = 0; i < frame.eventCount; ++i)
            maker.Feed(recording.events[frame.firstEvent + i], time);
        // Added after the frame's events, so they share the time at which the frame began, and the
        // first frame's are at 0.
        time += frame.frameTime;
    }
    return maker.Script(std::filesystem::path(recording.file).filename().string());
}

}  // namespace app
