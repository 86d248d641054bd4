#include "app/FrameDriver.h"

#include <SDL.h>

#include <algorithm>

#include "app/automation/ObjectTrace.h"
#include "app/automation/ScriptRunner.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "engine/Engine.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeed.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/Screenshot.h"
#include "game/core/GameManager.h"

namespace app {
namespace {
// The failure screen comes 0.4 s after a loss and says why; a level check plays a second past
// the loss, so its trace holds the screen.
constexpr double kLossShownSeconds = 1.0;
}  // namespace

FrameDriver::FrameDriver(engine::Engine& engine, FrameRun run)
    : engine_(engine), run_(std::move(run)) {
    if (!run_.frameTimes) return;
    frameTimes_.open(*run_.frameTimes);
    if (frameTimes_) return;
    // No silent loss: a run asked to measure does not run unmeasured.
    engine::Log::Error("cannot write frame times to " + *run_.frameTimes);
    ok_ = false;
    over_ = true;
}

FrameDriver::~FrameDriver() = default;

void FrameDriver::Feed(const SDL_Event& event, int windowWidth, int windowHeight) {
    if (run_.replay && event.type != SDL_QUIT) return;
    if (run_.recorder) run_.recorder->Event(event);
    FeedInput(event, windowWidth, windowHeight);
}

void FrameDriver::FeedInput(const SDL_Event& event, int windowWidth, int windowHeight) {
    if (event.type == SDL_QUIT) engine_.Quit();
    engine::FeedSdlEvent(engine::Input::Current(), event, windowWidth, windowHeight);
}

bool FrameDriver::Step(float measuredSeconds) {
    std::optional<float> replayed;
    if (run_.replay && !over_ && !(replayed = FeedReplayedFrame())) over_ = true;
    if (over_ || !MayRunFrame()) {
        over_ = true;
        return false;
    }
    // A long stall (a dragged window, a tab in the background) must not fast-forward the race.
    const float frameTime =
        replayed ? *replayed
                 : run_.fixedFrameTime.value_or(std::clamp(measuredSeconds, 0.001f, 0.1f));
    engine_.Frame(frameTime);
    // After the frame: its gamepad sticks are known once it has polled them.
    if (run_.recorder)
        run_.recorder->Frame(frameTime, run_.replay ? run_.replay->Pads()
                                                    : engine::Gamepads::Current().SdlControllers());
    AfterFrame();
    return true;
}

std::optional<float> FrameDriver::FeedReplayedFrame() {
    Replayer& replay = *run_.replay;
    const RecordedFrame* frame = replay.Next();
    if (!frame) return std::nullopt;
    // The input is measured in the recorded window, whatever window this run has.
    engine::Screen::SetSize(replay.Width(), replay.Height());
    engine::Screen::SetSafeArea(replay.SafeArea());
    for (const RecordedEvent& event : replay.EventsOf(*frame)) {
        if (event.kind == RecordedEvent::Kind::Size) {
            replay.SizeFrom(event);
            engine::Screen::SetSize(replay.Width(), replay.Height());
        } else if (event.kind == RecordedEvent::Kind::SafeArea) {
            replay.SafeAreaFrom(event);
            engine::Screen::SetSafeArea(replay.SafeArea());
        } else if (event.kind == RecordedEvent::Kind::Pad) {
            replay.PadFrom(event);
        } else {
            const SDL_Event sdlEvent = ToSdlEvent(event);
            if (run_.recorder) run_.recorder->Event(sdlEvent);
            FeedInput(sdlEvent, replay.Width(), replay.Height());
        }
    }
    if (frame->frameTime <= 0) return std::nullopt;
    return frame->frameTime;
}

bool FrameDriver::MayRunFrame() {
    if (engine_.QuitRequested() || TimeIsUp()) return false;
    if (!run_.script) return true;
    const ScriptRunner::Status status = run_.script->BeforeFrame();
    if (status == ScriptRunner::Status::Failed) {
        error_ = run_.script->Error();
        engine::Log::Error(error_);
        return false;
    }
    // The script is over: the player puts the phone away. A screenshot run plays on up to its
    // picture.
    return status == ScriptRunner::Status::Running || run_.screenshot.has_value();
}

void FrameDriver::AfterFrame() {
    if (run_.objectTrace) run_.objectTrace->AfterFrame();
    if (run_.recorder) run_.recorder->AfterFrame(engine_);
    if (run_.replay) CheckReplay();
    const bool won = game::GameManager::IsLevelCompleted();
    if (run_.stopAtLevelEnd && !levelEnded_ && (won || game::GameManager::IsLevelFailed()))
        levelEnded_ = engine_.Time();
    // A lost level plays on until its failure screen has said why.
    if (levelEnded_ && (won || engine_.Time().time > levelEnded_->time + kLossShownSeconds))
        over_ = true;
}

void FrameDriver::CheckReplay() {
    const std::string difference = run_.replay->Check(engine_);
    if (difference.empty()) return;
    engine::Log::Error(difference);
    if (run_.replay->PlaysOn()) return;
    error_ = difference;
    over_ = true;
}

void FrameDriver::EndRecordingAndReplay() {
    if (run_.recorder && !run_.recorder->Close()) {
        engine::Log::Error("the recording " + run_.recorder->File() +
                           " could not be written whole");
        ok_ = false;
    }
    if (!run_.replay || !error_.empty() || TimeIsUp()) return;
    const std::string unplayed = run_.replay->Unplayed();
    if (unplayed.empty()) return;
    engine::Log::Error(unplayed);
    if (!run_.replay->PlaysOn()) error_ = unplayed;
}

bool FrameDriver::TimeIsUp() const {
    return run_.maxSeconds && engine_.Time().runTime + 1e-9 >= *run_.maxSeconds;
}

bool FrameDriver::Drawn(int width, int height) {
    if (!run_.screenshot || !TimeIsUp()) return true;
    // The back buffer still holds this frame until it is shown.
    if (const auto written = engine::WriteFramebufferPng(*run_.screenshot, width, height)) {
        engine::Log::Write("screenshot written to " + *run_.screenshot);
    } else {
        engine::Log::Error(written.Error());
        ok_ = false;
    }
    run_.screenshot.reset();
    over_ = true;
    return false;
}

void FrameDriver::Shown(double milliseconds) {
    // A frame is marked when it is the first since a scene was loaded (the first frame of all
    // follows the start-up load).
    const unsigned loads = engine_.Scenes().Activations();
    if (frameTimes_) frameTimes_ << milliseconds << (loads != loadsSeen_ ? " load\n" : "\n");
    loadsSeen_ = loads;
}

int FrameDriver::Finish() {
    if (finished_) return exitCode_;
    finished_ = true;
    EndRecordingAndReplay();
    if (run_.frameTimes && frameTimes_.is_open() && !frameTimes_.flush()) {
        engine::Log::Error("cannot write frame times to " + *run_.frameTimes);
        ok_ = false;
    }
    if (run_.screenshot) {
        engine::Log::Error("no screenshot: the run ended before --max-seconds");
        ok_ = false;
    }
    exitCode_ = run_.ended ? run_.ended(*this) : (ok_ && error_.empty() ? 0 : 1);
    return exitCode_;
}

engine::FrameTime FrameDriver::EndTime() const {
    return levelEnded_.value_or(engine_.Time());
}

}  // namespace app
