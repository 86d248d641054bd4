/*
 * Drives a script's steps from BeforeFrame, which runs as many as are ready and stops at the first
 * that must wait. Run hands each step to a helper whose false means either "ask again next frame"
 * or "failed"; status_ tells the two apart. next_, stepBegun_ and stepStart_ carry a waiting step
 * from one frame to the next, and a log listener notes lines that arrive in between. Presses,
 * moves and lifts are injected into the current engine::Input, with heldAt_ remembering where the
 * finger or pointer last was.
 */
#include "app/automation/ScriptRunner.h"

#include <algorithm>

#include "app/levels/LevelList.h"
#include "engine/Engine.h"
#include "engine/content/EnumNames.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UILayout.h"
#include "game/core/GameManager.h"

namespace app {
namespace {

constexpr int kScriptFinger = 0;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

engine::SceneObject* FindScriptObject(engine::Engine& engine, const std::string& nameOrPath) {
    // A slash makes it a path; otherwise the first match in the order of the loaded scenes wins,
    // so a name used in two scenes finds the earlier one.
    if (nameOrPath.find('/') != std::string::npos) return engine.FindObjectByPath(nameOrPath);
    for (const auto& scene : engine.Scenes().LoadedScenes())
        if (engine::SceneObject* found = scene->FindByName(nameOrPath)) return found;
    return nullptr;
}

ScriptRunner::ScriptRunner(PlayScript script, engine::Engine& engine, Locator locator)
    : script_(std::move(script)), engine_(engine), locator_(std::move(locator)) {
    // Only lines logged while the waiting step is current count: a line that came before the step
    // began does not satisfy it.
    logListener_ = engine::Log::AddListener([this](std::string_view line) {
        if (next_ < script_.steps.size() && stepBegun_) {
            const ScriptStep& step = script_.steps[next_];
            if (step.logLine && line.find(*step.logLine) != std::string_view::npos)
                logLineSeen_ = true;
        }
    });
}

ScriptRunner::~ScriptRunner() {
    // The listener captures this, so it must be gone before the members it reads are destroyed.
    engine::Log::RemoveListener(logListener_);
}

ScriptRunner::Status ScriptRunner::BeforeFrame() {
    // Several steps can run before one frame, for example a key and a tap in a row. Once the
    // status leaves Running no further step runs, and later calls return the same status. An empty
    // script finishes on the first call.
    while (status_ == Status::Running && next_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[next_];
        // The start time and the log flag are set once per step, not on each retry; otherwise a
        // wait would restart every frame and never end.
        if (!stepBegun_) {
            stepBegun_ = true;
            stepStart_ = engine_.Time().runTime;
            logLineSeen_ = false;
        }
        // False leaves next_ and stepBegun_ alone, so the same step is resumed next frame unless
        // it has failed.
        if (!Run(step)) break;
        ++next_;
        stepBegun_ = false;
    }
    if (status_ == Status::Running && next_ >= script_.steps.size()) status_ = Status::Finished;
    return status_;
}

bool ScriptRunner::Run(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            // The small slack absorbs rounding in the summed frame times, which could otherwise
            // cost a wait one extra frame.
            return engine_.Time().runTime + 1e-9 >= stepStart_ + step.seconds;
        case ScriptStep::Kind::WaitUntil:
            return WaitUntil(step);
        case ScriptStep::Kind::Tap:
            return Touch(step, true);
        case ScriptStep::Kind::Press:
            return Touch(step, false);
        case ScriptStep::Kind::Release:
            // Release carries no point of its own: it lifts where the last press or move left the
            // finger.
            Lift(step.usePointer, heldAt_);
            return true;
        case ScriptStep::Kind::Drag:
            return Drag(step);
        case ScriptStep::Kind::Stick:
            // The pad is plugged in at the first stick step and stays until the run ends.
            if (!gamepad_) gamepad_ = std::make_unique<engine::VirtualGamepad>("Script Gamepad");
            gamepad_->SetLeftStick(step.stick);
            return true;
        case ScriptStep::Kind::Key:
            engine::Input::Current().InjectKeyDown(step.key);
            return true;
        case ScriptStep::Kind::LoadLevel:
            return LoadLevel(step);
        case ScriptStep::Kind::Quit:
            engine_.RequestQuit();
            // Ends the loop in BeforeFrame even when steps remain after this one.
            status_ = Status::Finished;
            return true;
    }
    return true;
}

bool ScriptRunner::WaitUntil(const ScriptStep& step) {
    const char* now = engine::EnumName(game::GameManager::levelState);
    if (step.levelState) {
        if (*step.levelState == now) return true;
    } else if (step.logLine) {
        if (logLineSeen_) return true;
    } else {
        const engine::SceneObject* object = FindScriptObject(engine_, *step.objectPath);
        if (object && object->ActiveInHierarchy()) return true;
    }
    // Checked after the condition, so a condition met on the very frame of the deadline still
    // succeeds.
    if (engine_.Time().runTime + 1e-9 < stepStart_ + step.seconds) return false;
    // Words only for a timeout: a wait that goes on allocates nothing.
    const std::string waitingFor = step.levelState
                                       ? "level state " + *step.levelState + " (it is " + now + ")"
                                   : step.logLine ? "a log line with \"" + *step.logLine + "\""
                                                  : "an active object '" + *step.objectPath + "'";
    return Fail(step, "timed out after " + Seconds(step.seconds) + " s waiting for " + waitingFor);
}

bool ScriptRunner::StartPoint(const ScriptStep& step, engine::Vector2& point) {
    if (step.at) {
        point = *step.at;
        return true;
    }
    engine::SceneObject* object = FindScriptObject(engine_, *step.object);
    if (!object) return Fail(step, "no object '" + *step.object + "' in the loaded scenes");
    const engine::Result<engine::Vector2> located = locator_(*object);
    if (!located) return Fail(step, "cannot tap '" + *step.object + "': " + located.Error());
    point = *located;
    return true;
}

void ScriptRunner::Press(bool pointer, engine::Vector2 point) {
    engine::Input& input = engine::Input::Current();
    // Kept for a later Release step and for Drag, which compares against it to skip moves that go
    // nowhere.
    heldAt_ = point;
    if (pointer) {
        // The pointer is moved first so that it is already at the point when the button goes down.
        input.InjectPointerMove(point);
        input.InjectPointerDown(point);
    } else {
        input.InjectTouchBegan(kScriptFinger, point);
    }
}

void ScriptRunner::Move(bool pointer, engine::Vector2 point) {
    engine::Input& input = engine::Input::Current();
    heldAt_ = point;
    if (pointer)
        input.InjectPointerMove(point);
    else
        input.InjectTouchMoved(kScriptFinger, point);
}

void ScriptRunner::Lift(bool pointer, engine::Vector2 point) {
    engine::Input& input = engine::Input::Current();
    if (pointer)
        input.InjectPointerUp(point);
    else
        input.InjectTouchEnded(kScriptFinger, point);
}

// A tap injects both the down and the up before the same frame; a press leaves the finger down
// until a Release step lifts it.
bool ScriptRunner::Touch(const ScriptStep& step, bool release) {
    engine::Vector2 point;
    if (!StartPoint(step, point)) return false;
    Press(step.usePointer, point);
    if (release) Lift(step.usePointer, point);
    return true;
}

// Spans several frames: the first call builds the path and presses, later calls move along it, and
// the last one lifts. dragging_ tells the first call from the rest, so it has to be cleared when
// the drag ends.
bool ScriptRunner::Drag(const ScriptStep& step) {
    if (!dragging_) {
        engine::Vector2 start;
        if (!StartPoint(step, start)) return false;
        const float scale = step.relative ? engine::UILayout::OfScreen().DefaultScale() : 1.0f;
        // The press point comes first, so a script path of n points gives n legs. The
        // interpolation below needs at least one.
        dragPath_.assign(1, start);
        for (engine::Vector2 point : step.path)
            dragPath_.push_back(step.relative ? start + point * scale : point);
        Press(step.usePointer, start);
        dragging_ = true;
        // Waiting here gives the engine a frame with the finger down at the start before it moves.
        return false;
    }
    // The finger spends the same time on each leg of the path, then rests.
    const double elapsed = engine_.Time().runTime - stepStart_ + 1e-9;
    const double legs = double(dragPath_.size() - 1);
    // With two legs over 1 s, 0.75 s gives along = 1.5: leg 1, t = 0.5, halfway along the second
    // leg. At the end along = 2, but leg is held at 1 with t = 1, which is exactly the last point.
    // A drag of zero seconds jumps straight there.
    const double along = step.seconds > 0 ? std::min(1.0, elapsed / step.seconds) * legs : legs;
    const size_t leg = std::min(size_t(along), dragPath_.size() - 2);
    const float t = float(along - double(leg));
    const engine::Vector2 point = dragPath_[leg] + (dragPath_[leg + 1] - dragPath_[leg]) * t;
    if (!(point == heldAt_)) Move(step.usePointer, point);
    // Past step.seconds the point stays at the end, so the hold keeps the finger resting there
    // before the lift.
    if (elapsed < step.seconds + step.hold) return false;
    Lift(step.usePointer, point);
    dragging_ = false;
    return true;
}

bool ScriptRunner::LoadLevel(const ScriptStep& step) {
    const engine::Result<LevelList> list = ReadLevelList(engine_.GetContent());
    const int index = list ? LevelIndex(*list, step.level) : -1;
    if (index < 0)
        return Fail(step, "no level '" + step.level + "' in the level list" +
                              (list ? "" : " (" + list.Error() + ")"));
    // The first scene takes the saved level in its own place, as at launch.
    engine::SettingsStore::Current().SetInt("currentLevelIndex", index);
    if (!engine_.Scenes().LoadScene(engine_.GetContent().FirstScene()))
        return Fail(step, "the first scene cannot be loaded");
    return true;
}

// Returns false so that callers can return its result directly; the Failed status is what keeps
// BeforeFrame from trying the step again.
bool ScriptRunner::Fail(const ScriptStep& step, const std::string& message) {
    error_ = script_.file + ": " + step.label + ": " + message;
    status_ = Status::Failed;
    return false;
}

}  // namespace app
