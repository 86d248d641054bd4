#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/scene/Scene.h"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// The handle of an asynchronous scene load. Progress is 0 until the scene has
// been read, then 0.9; with activation forbidden it stays at 0.9, and it is
// 1 once the scene is active. A scene that cannot be read ends the load with
// an error and leaves the loaded scenes as they were.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    bool Failed() const { return !errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0.0f;
    bool done_ = false;
    std::unique_ptr<Scene> staged_;  // read and built, asleep
    std::vector<ContentError> errors_;
};

// Loads scenes by name from the content folder. Requests are read at frame
// step 2 of the next frame and activated at frame step 2 once allowed: a single
// load first tears down every loaded scene (their objects and routines go),
// then the new scene's objects wake.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    // Reads and activates at once (the first scene at start-up, tests).
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool IsSceneLoaded(std::string_view name) const;
    Scene* GetSceneByName(std::string_view name) const;
    // The scene new objects go to: the first loaded one.
    Scene* ActiveScene() const;
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded_; }
    // Scenes activated so far: a frame that changes it loaded one.
    unsigned Activations() const { return activations_; }

    // Frame step 2.
    void ProcessLoads();
    void UnloadAll();

    // Listeners for the automation trace.
    std::function<void(const std::string&)> onSceneLoaded;
    std::function<void(const std::string&)> onSceneUnloaded;

private:
    void Read(AsyncOperation& operation);
    void ActivateStaged(AsyncOperation& operation);

    Engine& engine_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    unsigned activations_ = 0;
};

}  // namespace engine
