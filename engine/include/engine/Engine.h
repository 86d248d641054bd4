#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/content/Content.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameTime.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

struct Template;
class TemplatePool;

struct EngineOptions {
    std::filesystem::path contentDirectory;
    bool headless = true;
    // Only a run that a person plays pauses when its window loses focus or is
    // hidden; scripted and screenshot runs never do.
    bool pauseOnFocusLoss = false;
};

// One running game: its scenes, clock, routines and subsystems. There is one
// current engine per process (the one most recently made), which the static
// conveniences below and game code reach through Engine::Current().
//
// A frame (Frame) runs, in order:
//   1. systems' BeginFrame (input)
//   2. scene activation of ready loads; Awake/OnEnable of new objects; Start
//   3. physics steps: FixedUpdate, then each system's PhysicsStep (step + contacts)
//   4. Start of behaviours made during step 3; Update
//   5. timed routines whose waits are over
//   6. deferred destruction: due delayed destroys, OnDisable/OnDestroy, free
//   7. systems' Render
// A paused engine runs frames of steps 1 and 7 only, plus Update of the
// behaviours that work the pause (updatesWhilePaused): game time, physics,
// routines and sound stand still. A frame is paused when it begins paused.
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const FrameTime& Time() const { return time_; }
    // Slow motion from the next frame on: game time advances `scale` times the
    // frame time given to Frame (1 is normal speed; clamped to 0.01..1).
    void SetTimeScale(float scale);
    // Freezes the race from the next frame on, or lets it go on where it stood.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    bool PausesOnFocusLoss() const { return options_.pauseOnFocusLoss; }
    RoutineScheduler& Routines() { return routines_; }
    SceneManager& Scenes() { return scenes_; }
    Content& GetContent() { return content_; }
    bool IsHeadless() const { return options_.headless; }

    void Frame(float deltaTime);
    // Runs whole frames of `frameTime` until `seconds` have passed (of game
    // time, and of the run's time while paused).
    void Simulate(double seconds, float frameTime = 1.0f / 60.0f);
    // Runs OnApplicationQuit on every live behaviour, once; the caller then stops the loop.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // An empty active object in the given scene (the first loaded scene by default).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr,
                              Scene* scene = nullptr);
    // A copy of the template's object tree, woken at once. With a parent, the
    // pose is in the parent's space and the copy joins the parent's scene.
    // Copies of one-object templates are kept when destroyed and handed out
    // again, made fresh, so throwing and destroying allocate nothing.
    SceneObject* Instantiate(const Template& objectTemplate, Vector3 position, Quaternion rotation,
                             SceneObject* parent = nullptr);
    // Marks an object (with its children) or a component as gone at once; the
    // hooks and the memory go at the end of the frame.
    void Destroy(Object* object, float delay = 0.0f);
    // Wakes a tree that was built while asleep (Awake, OnEnable, Start queued).
    void Activate(SceneObject* root);
    // Makes copies ready, while a scene loads, of the templates its
    // components name, for the Instantiate calls of the race.
    void ReadyCopies(Scene& scene);
    // The never woken copy that copies of a template are made from; null for
    // templates that are not kept.
    const SceneObject* TemplatePrototype(const Template& objectTemplate);

    // Active and enabled components of a type in scene load order, then
    // creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // The same components, one call each, without building a list: for
    // every-frame code that must not allocate.
    template <class T, class F>
    void ForEachObjectOfType(F&& visit) const;
    SceneObject* FindObjectByPath(std::string_view path) const;

    template <class T>
    T* GetSystem() const;

    void QueueStart(Behaviour* behaviour);
    // A single load has replaced every scene: the physics steps and the random source start
    // afresh, so the level plays the same whatever ran before it.
    void BeginLevel(const Scene& level);
    // Runs OnDisable/OnDestroy on a whole scene and frees it (scene unloads).
    void TearDownScene(Scene& scene);

private:
    enum class Pass { Fixed, Frame, Paused };
    void PausedFrame();
    void RunPendingStarts();
    void UpdateBehaviours(Pass pass);
    // The started behaviours with an Update or a FixedUpdate, in the order of the scenes, their
    // objects and their components, listed again only when a behaviour starts or the scenes'
    // objects change, so that a pass does not walk every component of every object.
    bool RunsStale() const;
    void ListRuns();
    void ProcessDestroyQueue();
    void TearDownTree(SceneObject* object);
    TemplatePool* PoolFor(const Template& objectTemplate);

    EngineOptions options_;
    FrameTime time_;
    double physicsAccumulator_ = 0.0;
    RoutineScheduler routines_;
    Content content_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Handle<Behaviour>> pendingStarts_;
    std::vector<Handle<Behaviour>> startingNow_;
    std::vector<Behaviour*> updateRuns_;
    std::vector<Behaviour*> fixedRuns_;
    std::vector<size_t> listedObjectCounts_;  // by loaded scene, when the runs were listed
    unsigned listedActivations_ = 0;
    bool runsStale_ = true;
    struct DelayedDestroy {
        ObjectId target;
        double atTime;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<ObjectId> destroyedThisFrame_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool quitHooksRan_ = false;
    Engine* previous_ = nullptr;
    // Where kept copies are built (never loaded), and the pools by template;
    // a null pool for a template that is not kept.
    std::unique_ptr<Scene> workshop_;
    std::vector<std::pair<const Template*, std::unique_ptr<TemplatePool>>> pools_;
    std::vector<const Template*> named_;  // scratch of ReadyCopies
};

template <class T, class F>
void Engine::ForEachObjectOfType(F&& visit) const {
    for (const auto& scene : scenes_.LoadedScenes())
        for (const auto& object : scene->Objects())
            for (const auto& component : object->Components())
                if (component->IsActiveAndEnabled())
                    if (T* typed = dynamic_cast<T*>(component.get())) visit(typed);
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> found;
    ForEachObjectOfType<T>([&found](T* typed) { found.push_back(typed); });
    return found;
}

template <class T>
T* Engine::GetSystem() const {
    for (const auto& system : systems_)
        if (T* typed = dynamic_cast<T*>(system.get())) return typed;
    return nullptr;
}

// Game-code conveniences on the current engine.
inline void Destroy(Object* object, float delay = 0.0f) {
    Engine::Current().Destroy(object, delay);
}
inline SceneObject* Instantiate(const Template& objectTemplate, Vector3 position,
                                Quaternion rotation, SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(objectTemplate, position, rotation, parent);
}

}  // namespace engine
