/*
 * Runs the game one frame at a time: Frame moves the clock, lets the systems begin, processes
 * scene loads, runs queued Starts, fixed physics steps, updates and routines, then clears
 * destroyed objects and renders. Destruction has two halves: Destroy marks an object and queues
 * its id, and ProcessDestroyQueue later runs the hooks and frees the memory. Updates go through
 * cached lists of raw behaviour pointers, which are rebuilt when the staleness flag or the
 * recorded counts say that they are out of date. Templates are copied through pools that
 * ReadyCopies fills ahead of play.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <typeindex>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Assert.h"
#include "engine/platform/Random.h"
#include "scene/TemplatePool.h"

namespace engine {
namespace {
// Copies of each named template made while a level loads.
constexpr int kCopiesReady = 8;

// Returned by reference so that the constructor and destructor can replace the pointer; being a
// local static, it is ready even for a caller that runs during static initialisation.
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      content_(options_.contentDirectory),
      scenes_(*this),
      workshop_(std::make_unique<Scene>("(copies)")) {
    // Room for a busy frame's starts and destructions, so they allocate nothing.
    pendingStarts_.reserve(64);
    startingNow_.reserve(64);
    delayedDestroys_.reserve(64);
    destroyedThisFrame_.reserve(64);
    // Engines nest: each remembers the one it displaced and puts it back when destroyed, so they
    // must be destroyed in reverse order of creation. This one becomes current before the
    // factories run, so a system's constructor can already call Current().
    previous_ = CurrentEngine();
    CurrentEngine() = this;
    std::vector<EngineSystemFactory> factories = EngineSystemFactories();
    // Stable, so systems with equal order values keep the sequence in which the factories list
    // them.
    std::stable_sort(factories.begin(), factories.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& factory : factories) systems_.push_back(factory.create(*this));
}

// Scenes are unloaded while the systems and pools still exist, and the engine stays current until
// the end so that teardown code can still reach it.
Engine::~Engine() {
    scenes_.UnloadAll();
    routines_.DropAll();
    systems_.clear();
    pools_.clear();
    CurrentEngine() = previous_;
}

Engine& Engine::Current() {
    PD_ASSERT(CurrentEngine() != nullptr);
    return *CurrentEngine();
}

bool Engine::HasCurrent() {
    return CurrentEngine() != nullptr;
}

void Engine::SetTimeScale(float scale) {
    // The lower bound keeps game time moving: a scale of 0 becomes 0.01. A full stop goes through
    // paused_ instead.
    time_.timeScale = std::clamp(scale, 0.01f, 1.0f);
}

void Engine::Frame(float unscaledDeltaTime) {
    time_.unscaledDeltaTime = unscaledDeltaTime;
    // While paused, runTime and frameCount go on but time_.time stands still, so whatever is
    // scheduled on game time comes no nearer.
    if (paused_) {
        time_.runTime += unscaledDeltaTime;
        ++time_.frameCount;
        PausedFrame();
        return;
    }
    const float deltaTime = unscaledDeltaTime * time_.timeScale;
    // The clock and the frame number move first: within frame n the time is the
    // end of that frame, so what a frame schedules waits for a later one, and what
    // is scheduled between frames may run in the very next one.
    time_.time += deltaTime;
    time_.runTime += deltaTime;
    ++time_.frameCount;
    time_.frameDeltaTime = deltaTime;
    time_.deltaTime = deltaTime;
    for (const auto& system : systems_) system->BeginFrame();

    scenes_.ProcessLoads();
    RunPendingStarts();

    // Frame time is saved up and spent in whole steps: with a step of 0.02, a frame of 0.05 runs
    // two steps and carries 0.01 over to the next frame. The 1e-9 lets a sum that rounding left
    // just short of a step still count as one.
    physicsAccumulator_ += deltaTime;
    const double step = time_.fixedDeltaTime;
    while (physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        time_.inPhysicsStep = true;
        // FixedUpdate and the systems' physics code see the step's length as deltaTime; the
        // frame's own value is put back after each step.
        time_.deltaTime = time_.fixedDeltaTime;
        UpdateBehaviours(Pass::Fixed);
        for (const auto& system : systems_) system->PhysicsStep(time_.fixedDeltaTime);
        time_.inPhysicsStep = false;
        time_.deltaTime = deltaTime;
    }

    // Behaviours queued during the physics steps get their Start here, ahead of this frame's
    // updates.
    RunPendingStarts();
    UpdateBehaviours(Pass::Frame);
    routines_.ResumeReady(time_);
    // Comes before rendering, so objects destroyed during this frame are already gone when the
    // systems draw.
    ProcessDestroyQueue();
    for (const auto& system : systems_) system->Render();
}

// The input is read, so that the pause panel's buttons and keys work, and the
// frozen race is drawn; nothing else moves and nothing is allocated.
void Engine::PausedFrame() {
    time_.frameDeltaTime = time_.deltaTime = 0.0f;
    for (const auto& system : systems_) system->BeginFrame();
    UpdateBehaviours(Pass::Paused);
    ProcessDestroyQueue();
    for (const auto& system : systems_) system->Render();
}

void Engine::BeginLevel(const Scene& level) {
    // Dropping the leftover fraction of a step keeps the timing of a level's first physics step
    // independent of what was played before it.
    physicsAccumulator_ = 0.0;
    Random::SeedForLevel(level.Name());
}

void Engine::Simulate(double seconds, float frameTime) {
    // Counts runTime, which is scaled while playing and unscaled while paused: one second at a
    // frameTime of 0.25 takes four frames at time scale 1 and eight at 0.5. The 1e-9 prevents an
    // extra frame when the sum falls just short. frameTime must be above zero for the clock to
    // reach the end.
    const double end = time_.runTime + seconds - 1e-9;
    while (time_.runTime < end && !quitRequested_) Frame(frameTime);
}

void Engine::Quit() {
    if (quitHooksRan_) return;
    // Set before the hooks run, so a hook that calls Quit itself returns at once instead of
    // running them all again.
    quitHooksRan_ = true;
    for (const auto& scene : scenes_.LoadedScenes())
        for (size_t i = 0; i < scene->Objects().size(); ++i) {
            SceneObject* object = scene->Objects()[i].get();
            for (size_t c = 0; c < object->Components().size(); ++c) {
                Component* component = object->Components()[c].get();
                if (component->IsBehaviour() && component->live_ && !component->IsDestroyed())
                    static_cast<Behaviour*>(component)->OnApplicationQuit();
            }
        }
    quitRequested_ = true;
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent, Scene* scene) {
    // A parent's scene overrides the scene argument, so parent and child share one scene; the
    // active scene is used only when neither is given.
    if (parent) scene = parent->GetScene();
    if (!scene) scene = scenes_.ActiveScene();
    PD_ASSERT(scene != nullptr);
    SceneObject* object = scene->CreateObject(std::move(name), parent);
    Activate(object);
    return object;
}

SceneObject* Engine::Instantiate(const Template& objectTemplate, Vector3 position,
                                 Quaternion rotation, SceneObject* parent) {
    Scene* scene = parent ? parent->GetScene() : scenes_.ActiveScene();
    PD_ASSERT(scene != nullptr);
    // A kept copy is taken if the pool has one to give; otherwise a new one is built and told
    // which pool it belongs to, which may be null.
    TemplatePool* pool = PoolFor(objectTemplate);
    SceneObject* root = pool ? pool->Take(*scene, parent) : nullptr;
    if (!root) {
        std::vector<ContentError> errors;
        ObjectBuilder builder(content_, objectTemplate.file.string(), errors);
        root = builder.BuildTemplate(objectTemplate, *scene, parent);
        root->pool_ = pool;
    }
    // Placed before activation, so hooks that run on entering the active tree already see the
    // final position. Both values are relative to the parent, if there is one.
    root->SetLocalPosition(position);
    root->SetLocalRotation(rotation);
    Activate(root);
    return root;
}

// Pools are keyed by the template's address, so a template must stay where it is while the engine
// lives. A null pool is stored too, which means Make is tried once per template.
TemplatePool* Engine::PoolFor(const Template& objectTemplate) {
    for (const auto& [source, pool] : pools_)
        if (source == &objectTemplate) return pool.get();
    pools_.emplace_back(&objectTemplate, TemplatePool::Make(content_, objectTemplate, *workshop_));
    return pools_.back().second.get();
}

const SceneObject* Engine::TemplatePrototype(const Template& objectTemplate) {
    const TemplatePool* pool = PoolFor(objectTemplate);
    return pool ? &pool->Prototype() : nullptr;
}

// Collects the templates that the fields of the scene's components refer to and stocks their
// pools, so that copies made in play need not be built then. Prewarm gets only the number newly
// made, so a pool that is already full causes no further work. Three named templates reserve room
// for 24 objects in the scene.
void Engine::ReadyCopies(Scene& scene) {
    for (const auto& system : systems_) system->SceneLoading(scene);
    named_.clear();
    for (const auto& object : scene.Objects())
        for (const auto& owned : object->Components()) {
            const Component& component = *owned;
            if (const ComponentInfo* info =
                    ComponentRegistry::Instance().Find(std::type_index(typeid(component))))
                for (const FieldInfo& field : info->fields)
                    if (field.templates) field.templates(component, named_);
        }
    for (const Template* named : named_) {
        TemplatePool* pool = PoolFor(*named);
        if (!pool) continue;
        const size_t before = pool->Kept();
        pool->Reserve(kCopiesReady);
        const int made = int(pool->Kept() - before);
        if (made > 0)
            for (const auto& system : systems_) system->Prewarm(pool->Prototype(), made);
    }
    // Room in the scene's object list for the copies in play at once.
    scene.ReserveObjects(named_.size() * size_t(kCopiesReady));
}

void Engine::Activate(SceneObject* root) {
    // Under an inactive parent the tree becomes live but does not enter the active tree yet.
    root->MarkTreeLive();
    if (root->ActiveInHierarchy()) root->EnterActiveTree();
}

void Engine::Destroy(Object* object, float delay) {
    // An object already marked is ignored, so it is queued, and its hooks run, only once.
    if (!object || object->IsDestroyed()) return;
    if (delay > 0.0f) {
        // Due in game time: a delay of 2 asked for at time 10 falls at 12, later in real time if
        // the game is slowed or paused. The id is kept rather than the pointer because the object
        // may be gone by then.
        delayedDestroys_.push_back({object->Id(), time_.time + double(delay)});
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
        sceneObject->MarkTreeDestroyed();
    else {
        if (auto* behaviour = dynamic_cast<Behaviour*>(object)) behaviour->StopAllRoutines();
        object->MarkDestroyed();
    }
    destroyedThisFrame_.push_back(object->Id());
}

void Engine::QueueStart(Behaviour* behaviour) {
    pendingStarts_.push_back(Handle<Behaviour>(behaviour));
}

void Engine::RunPendingStarts() {
    // Starts queued by a Start run in the next pass of the same step.
    while (!pendingStarts_.empty()) {
        // Swapping leaves the list being walked untouched while a Start queues more, and both
        // vectors keep their storage.
        startingNow_.swap(pendingStarts_);
        for (const Handle<Behaviour>& handle : startingNow_) {
            Behaviour* behaviour = handle.Get();
            if (!behaviour) continue;
            // Cleared before the live check, so a behaviour that is skipped because it is not live
            // can be queued again later.
            behaviour->startQueued_ = false;
            if (behaviour->started_ || !behaviour->live_) continue;
            behaviour->started_ = true;
            // ListRuns takes only started behaviours, so this one enters the update lists at the
            // next listing.
            runsStale_ = true;
            behaviour->Start();
        }
        startingNow_.clear();
    }
}

void Engine::UpdateBehaviours(Pass pass) {
    if (RunsStale()) ListRuns();
    const std::vector<Behaviour*>& runs = pass == Pass::Fixed ? fixedRuns_ : updateRuns_;
    for (Behaviour* behaviour : runs) {
        // Checked for each behaviour because one that ran earlier in this pass may have
        // deactivated or destroyed it. Its pointer still holds, as Destroy only marks.
        if (!behaviour->live_ || behaviour->IsDestroyed()) continue;
        if (pass == Pass::Fixed) {
            if (behaviour->runsFixedUpdate_) behaviour->FixedUpdate();
        } else if (behaviour->runsUpdate_ &&
                   (pass == Pass::Frame || behaviour->updatesWhilePaused)) {
            behaviour->Update();
        }
    }
}

bool Engine::RunsStale() const {
    const auto& scenes = scenes_.LoadedScenes();
    if (runsStale_ || listedActivations_ != scenes_.Activations() ||
        scenes.size() != listedObjectCounts_.size())
        return true;
    for (size_t s = 0; s < scenes.size(); ++s)
        if (scenes[s]->Objects().size() != listedObjectCounts_[s]) return true;
    return false;
}

// Lists behaviours by scene, then object, then component, which is the order they update in. Ones
// that are not live are listed too and skipped at run time. Spare room is kept at 64 or more: 100
// entries with a capacity of 150 grow to 456.
void Engine::ListRuns() {
    updateRuns_.clear();
    fixedRuns_.clear();
    listedObjectCounts_.clear();
    for (const auto& scene : scenes_.LoadedScenes()) {
        listedObjectCounts_.push_back(scene->Objects().size());
        for (const auto& object : scene->Objects())
            for (const auto& component : object->Components()) {
                if (!component->IsBehaviour() || component->IsDestroyed()) continue;
                auto* behaviour = static_cast<Behaviour*>(component.get());
                if (!behaviour->started_) continue;
                if (behaviour->runsUpdate_) updateRuns_.push_back(behaviour);
                if (behaviour->runsFixedUpdate_) fixedRuns_.push_back(behaviour);
            }
    }
    // Room for the copies a race makes, so that listing them allocates nothing.
    for (auto* runs : {&updateRuns_, &fixedRuns_})
        if (runs->capacity() < runs->size() + 64) runs->reserve(2 * runs->size() + 256);
    listedActivations_ = scenes_.Activations();
    runsStale_ = false;
}

void Engine::ProcessDestroyQueue() {
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (delayedDestroys_[i].atTime > time_.time + 1e-6) continue;
        // Puts the target on destroyedThisFrame_, so the loop below handles it in this same call;
        // if it has already gone, Destroy ignores the null.
        Destroy(Object::Resolve(delayedDestroys_[i].target));
        // An empty id, with generation 0, marks the entry as done for the erase below.
        delayedDestroys_[i].target = ObjectId{};
    }
    std::erase_if(delayedDestroys_,
                  [](const DelayedDestroy& entry) { return entry.target.generation == 0; });

    // Hooks may destroy more: keep going until the queue is empty.
    for (size_t i = 0; i < destroyedThisFrame_.size(); ++i) {
        Object* target = Object::ResolveMarked(destroyedThisFrame_[i]);
        if (auto* object = dynamic_cast<SceneObject*>(target))
            TearDownTree(object);
        else if (auto* component = dynamic_cast<Component*>(target))
            component->RunDestroyHooks();
    }
    if (destroyedThisFrame_.empty()) return;
    destroyedThisFrame_.clear();
    // Memory is freed only after every queued hook has run, so a hook can still reach other
    // objects destroyed in the same frame. The update lists may now hold dangling pointers and
    // must be rebuilt before the next pass.
    for (const auto& scene : scenes_.LoadedScenes()) scene->FreeDestroyed();
    runsStale_ = true;
}

void Engine::TearDownTree(SceneObject* object) {
    // All the object's components leave the active state before any of their destroy hooks run,
    // and a parent is finished before its children. Indexing stays valid if a hook makes these
    // lists grow.
    for (size_t c = 0; c < object->components_.size(); ++c) object->components_[c]->LeaveActive();
    for (size_t c = 0; c < object->components_.size(); ++c)
        object->components_[c]->RunDestroyHooks();
    for (size_t i = 0; i < object->children_.size(); ++i) TearDownTree(object->children_[i]);
}

void Engine::TearDownScene(Scene& scene) {
    for (const auto& system : systems_) system->SceneUnloading(scene);
    // The whole scene is marked before the first hook runs, so a hook that calls Destroy on
    // anything in these trees has no effect.
    for (const auto& object : scene.objects_)
        if (!object->parent_) object->MarkTreeDestroyed();
    for (size_t i = 0; i < scene.objects_.size(); ++i)
        if (!scene.objects_[i]->parent_) TearDownTree(scene.objects_[i].get());
}

SceneObject* Engine::FindObjectByPath(std::string_view path) const {
    for (const auto& scene : scenes_.LoadedScenes())
        if (SceneObject* found = scene->FindByPath(path)) return found;
    return nullptr;
}

}  // namespace engine
