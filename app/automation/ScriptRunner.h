#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/automation/PlayScript.h"
#include "engine/core/Result.h"
#include "engine/math/Vector2.h"

namespace engine {
class Engine;
class SceneObject;
class VirtualGamepad;
}  // namespace engine

namespace app {

// Plays a script into a running engine: before every frame it runs the steps
// that are due, feeding taps, holds and the stick through the same input paths
// a player's device uses. Waits count game time, so a run repeats exactly.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    // Where an object is on screen: fails with a reason when it cannot be seen.
    using Locator = std::function<engine::Result<engine::Vector2>(engine::SceneObject& object)>;

    ScriptRunner(PlayScript script, engine::Engine& engine, Locator locator);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs every step that is due now; the engine's next frame sees its input.
    Status BeforeFrame();
    // "script.json: step 4 (waitUntil): ..." once the run has failed.
    const std::string& Error() const { return error_; }

private:
    // True when the step is done and the next one may run.
    bool Run(const ScriptStep& step);
    bool WaitUntil(const ScriptStep& step);
    bool Touch(const ScriptStep& step, bool release);
    bool Drag(const ScriptStep& step);
    bool LoadLevel(const ScriptStep& step);
    // Where a tap, press or drag begins; false when the step has failed.
    bool StartPoint(const ScriptStep& step, engine::Vector2& point);
    void Press(bool pointer, engine::Vector2 point);
    void Move(bool pointer, engine::Vector2 point);
    void Lift(bool pointer, engine::Vector2 point);
    bool Fail(const ScriptStep& step, const std::string& message);

    PlayScript script_;
    engine::Engine& engine_;
    Locator locator_;
    size_t next_ = 0;
    bool stepBegun_ = false;
    double stepStart_ = 0.0;
    bool logLineSeen_ = false;
    int logListener_ = 0;
    std::string error_;
    Status status_ = Status::Running;
    engine::Vector2 heldAt_;                 // where the current press went down
    bool dragging_ = false;                  // the current drag step has pressed
    std::vector<engine::Vector2> dragPath_;  // the drag's points on screen, the press point first
    std::unique_ptr<engine::VirtualGamepad> gamepad_;
};

// An object of the loaded scenes by path ("Root/Child") or, without a slash, by name.
engine::SceneObject* FindScriptObject(engine::Engine& engine, const std::string& nameOrPath);

}  // namespace app
