/*
 * Loads scenes in two steps: Read builds one outside the loaded list, and ActivateStaged puts it
 * in and wakes its objects. LoadScene runs both at once, while LoadSceneAsync queues a request for
 * ProcessLoads, which can hold a built scene until activation is allowed.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Engine.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/platform/Log.h"

namespace engine {

SceneManager::~SceneManager() {
    UnloadAll();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName_ = name;
    operation->mode_ = mode;
    pending_.push_back(operation);
    return operation;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    AsyncOperation operation;
    operation.sceneName_ = name;
    operation.mode_ = mode;
    Read(operation);
    if (operation.Failed()) return false;
    ActivateStaged(operation);
    return true;
}

bool SceneManager::IsSceneLoaded(std::string_view name) const {
    return GetSceneByName(name);
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : loaded_)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Scene* SceneManager::ActiveScene() const {
    // The active scene is the first in the list, so an additive load leaves it unchanged while one
    // is loaded.
    return loaded_.empty() ? nullptr : loaded_.front().get();
}

void SceneManager::ProcessLoads() {
    // Requests made during this step wait for the next frame.
    const size_t count = pending_.size();
    for (size_t i = 0; i < count && i < pending_.size(); ++i) {
        // A copy of the pointer, because a callback during activation may queue another load and
        // move the vector's storage.
        std::shared_ptr<AsyncOperation> operation = pending_[i];
        // A scene already built and waiting for permission is not read again.
        if (!operation->staged_ && !operation->done_) Read(*operation);
        if (operation->staged_ && operation->allowSceneActivation) ActivateStaged(*operation);
    }
    std::erase_if(pending_, [](const auto& operation) { return operation->done_; });
}

void SceneManager::Read(AsyncOperation& operation) {
    auto scene = std::make_unique<Scene>(operation.sceneName_);
    if (engine_.GetContent().BuildScene(operation.sceneName_, *scene, operation.errors_)) {
        operation.staged_ = std::move(scene);
        // Progress rests at 0.9 until activation raises it to 1.
        operation.progress_ = 0.9f;
        return;
    }
    for (const ContentError& error : operation.errors_) Log::Error(error.ToString());
    Log::Error("scene '" + operation.sceneName_ + "' was not loaded: the loaded scenes stay");
    // A failed request counts as done too, so ProcessLoads drops it.
    operation.done_ = true;
    operation.progress_ = 1.0f;
}

void SceneManager::ActivateStaged(AsyncOperation& operation) {
    // Comes before the new scene joins the list, or it would be unloaded with the others.
    if (operation.mode_ == LoadSceneMode::Single) UnloadAll();
    loaded_.push_back(std::move(operation.staged_));
    ++activations_;
    Scene& scene = *loaded_.back();
    if (operation.mode_ == LoadSceneMode::Single) engine_.BeginLevel(scene);
    operation.done_ = true;
    operation.progress_ = 1.0f;
    engine_.ReadyCopies(scene);
    if (onSceneLoaded) onSceneLoaded(scene.Name());
    // Roots returns its own vector, so objects created during activation do not disturb this loop.
    for (SceneObject* root : scene.Roots()) engine_.Activate(root);
}

void SceneManager::UnloadAll() {
    // Every scene stays listed while the behaviours of all of them go.
    for (const auto& scene : loaded_) engine_.TearDownScene(*scene);
    // Taking the list first means callbacks already see no scene loaded, yet the names stay valid
    // until this function returns.
    std::vector<std::unique_ptr<Scene>> gone = std::move(loaded_);
    loaded_.clear();
    for (const auto& scene : gone)
        if (onSceneUnloaded) onSceneUnloaded(scene->Name());
}

}  // namespace engine
