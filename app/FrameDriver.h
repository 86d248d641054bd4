#pragma once

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/time/FrameTime.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

class FrameDriver;
class ObjectTrace;
class Recorder;
class Replayer;
class ScriptRunner;

// How a run goes, whichever loop gives it its frames. With a fixed frame time the game clock
// ignores the wall clock, so a scripted or screenshot run repeats exactly.
struct FrameRun {
    std::optional<double> maxSeconds;
    std::optional<float> fixedFrameTime;
    ScriptRunner* script = nullptr;         // played before every frame
    ObjectTrace* objectTrace = nullptr;     // told after every frame
    bool stopAtLevelEnd = false;            // a level check: the run ends with the level
    std::optional<std::string> screenshot;  // PNG of the frame that reaches maxSeconds
    std::optional<std::string> frameTimes;  // each shown frame's wall milliseconds, one a line
    Recorder* recorder = nullptr;           // told every event fed and every frame run
    Replayer* replay = nullptr;  // gives every frame's events and time step in place of the loop
    // Called once as the run ends; its result is the run's exit code. In the browser this comes
    // after main has returned.
    std::function<int(const FrameDriver& driver)> ended;
};

// The frame step of every run. The desktop window, the browser's animation frames and the
// headless loop only say where the time and the events come from, and show what is drawn:
//   1. the loop feeds the frame's input events (Feed),
//   2. Step plays the script, runs the engine's frame (which draws) and what follows it,
//   3. a loop with a picture calls Drawn (the screenshot) and, once it is shown, Shown,
//   4. Finish once the run is over.
class FrameDriver {
public:
    FrameDriver(engine::Engine& engine, FrameRun run);
    ~FrameDriver();

    // Every input event of the coming frame passes through here, in order. A replay takes its
    // input from the recording: then only a closed window is heard.
    void Feed(const SDL_Event& event, int windowWidth, int windowHeight);
    // One frame after `measuredSeconds` of wall time (a fixed run takes its own step). False,
    // with no frame run, once the run is over: a quit, the time limit, the script's end or its
    // failure, the level's end.
    bool Step(float measuredSeconds);
    // The frame is in the back buffer (`width` x `height`): writes the screenshot when it is due.
    // False when that ends the run.
    bool Drawn(int width, int height);
    // The frame is on screen, `milliseconds` after its wall time was measured.
    void Shown(double milliseconds);
    // The run's exit code, from FrameRun::ended (called once).
    int Finish();

    // Fixed frames follow one another as fast as they come: a loop does not pace them.
    bool RunsFixedFrames() const { return run_.fixedFrameTime.has_value(); }
    // False when a screenshot was asked for and not written, or the frame times could not be.
    bool Ok() const { return ok_; }
    // The failed script step, empty when none failed.
    const std::string& Error() const { return error_; }
    // The game clock when the level was won or lost (a level check), else at the last frame.
    engine::FrameTime EndTime() const;

private:
    bool MayRunFrame();
    void FeedInput(const SDL_Event& event, int windowWidth, int windowHeight);
    // The replayed frame's time step once its events are fed; none when the recording is over.
    std::optional<float> FeedReplayedFrame();
    void CheckReplay();
    void EndRecordingAndReplay();
    void AfterFrame();
    bool TimeIsUp() const;

    engine::Engine& engine_;
    FrameRun run_;
    std::ofstream frameTimes_;
    bool over_ = false;
    bool ok_ = true;
    bool finished_ = false;
    int exitCode_ = 0;
    unsigned loadsSeen_ = 0;  // scene activations when the last frame was shown
    std::string error_;
    std::optional<engine::FrameTime> levelEnded_;
};

}  // namespace app
