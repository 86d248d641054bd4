/*
 * Restores the saved progress when a scene starts and moves between levels by loading scenes.
 * Start reads the preferences, brings the index into the list and, from the launch scene, goes on
 * to the saved level. After that the level state drives it: completion advances the index, idle
 * starts the LoadScene coroutine, and each change saves the progress. UILoader works on its own
 * and adds the UI scene beside the level.
 */
#include "game/core/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Log;

PD_COMPONENT(SceneLoader, "Level list, saved progress and level loading.") {
    fields.Add("sceneNames", &SceneLoader::sceneNames);
    fields.Add("windowFloor", &SceneLoader::windowFloor);
}

PD_COMPONENT(UILoader, "Loads \"UIScene\" beside the level when it is not loaded.") {}

void SceneLoader::Start() {
    GameManager::LoadPrefs();
    // Must follow LoadPrefs, which fills the static index from the store.
    currentIndex = GameManager::currentLevelIndex;
    Log::Write("sceneNames " + std::to_string(sceneNames.size()));
    KeepIndexInList();
    ResumeSavedLevel();
}

void SceneLoader::ResumeSavedLevel() {
    // KeepIndexInList leaves the index alone when the list is empty, so this check has to come
    // before the lookup below.
    if (sceneNames.empty()) return;
    const std::string& here = Owner()->GetScene()->Name();
    const std::string& saved = sceneNames[size_t(currentIndex)];
    // Only the scene the game opens at launch gives way: a level loaded by
    // index, or a scene opened on purpose (a test track), stays.
    if (here == saved || here != engine::Engine::Current().GetContent().FirstScene()) return;
    Log::Write("saved progress is at " + saved + ": loading it in place of " + here);
    StartRoutine(LoadScene(false));
}

void SceneLoader::KeepIndexInList() {
    const int count = int(sceneNames.size());
    // An empty list keeps the saved index, so a scene without level names does not wipe the
    // progress. With 5 levels, an index of 5 or -1 goes back to 0.
    if (count == 0 || (currentIndex >= 0 && currentIndex < count)) return;
    Log::Error("saved level index " + std::to_string(currentIndex) + " is outside the " +
               std::to_string(count) + " levels: playing the first level");
    GameManager::currentLevelIndex = 0;
    currentIndex = 0;
}

void SceneLoader::OnEnable() {
    GameManager::onLevelStateChanged.Subscribe<&SceneLoader::LevelStateChanged>(this);
}

void SceneLoader::OnDestroy() {
    GameManager::onLevelStateChanged.Unsubscribe<&SceneLoader::LevelStateChanged>(this);
}

void SceneLoader::OnApplicationQuit() {
    GameManager::SavePrefs();
}

void SceneLoader::LevelStateChanged(LevelState currentState) {
    Log::Write(std::string("currentState: ") + engine::EnumName(currentState));
    switch (currentState) {
        case LevelState::LevelIdle:
            // Idle loads whatever the index points at: the same level after a failure, the next
            // one after a completion.
            StartRoutine(LoadScene(false));
            break;
        case LevelState::LevelCompleted:
            GameManager::currentLevelIndex += 1;
            Log::Write("GameManager.currentLevelIndex: " +
                       std::to_string(GameManager::currentLevelIndex));
            // Completing the last level wraps to the first: with 10 levels, index 9 becomes 10,
            // which is above 9, and turns into 0.
            if (GameManager::currentLevelIndex > int(sceneNames.size()) - 1) {
                GameManager::currentLevelIndex = 0;
                Log::Write("GameManager.currentLevelIndex IF: " +
                           std::to_string(GameManager::currentLevelIndex));
            }
            currentIndex = GameManager::currentLevelIndex;
            Log::Write("currentIndex: " + std::to_string(currentIndex));
            break;
        case LevelState::LevelFailed:
            currentIndex = GameManager::currentLevelIndex;
            break;
        case LevelState::LevelStarted:
            break;
    }
    // Saved after the switch, so a completed level is stored with its index already advanced and
    // quitting before the next load still resumes there.
    GameManager::SavePrefs();
}

bool SceneLoader::LevelLoadPending() {
    for (const SceneLoader* loader : engine::Engine::Current().FindObjectsOfType<SceneLoader>())
        if (loader->loadPending_) return true;
    return false;
}

engine::Routine SceneLoader::LoadScene(bool) {
    // Until the new level replaces this loader with everything else on screen;
    // a load that ends without it leaves the level on screen.
    loadPending_ = true;
    // The wait keeps the scene load out of the state change that started this routine. The index
    // is checked again afterwards because it may have changed in between.
    co_await engine::NextFrame{};
    KeepIndexInList();
    if (sceneNames.empty()) {
        Log::Error("SceneLoader has no sceneNames: no level to load");
        loadPending_ = false;
        co_return;
    }
    asyncOperation = engine::Engine::Current().Scenes().LoadSceneAsync(
        sceneNames[size_t(currentIndex)], engine::LoadSceneMode::Single);
    // Activation is held back until the loop below sees progress reach 0.9, so the old level stays
    // on screen while the new one loads.
    asyncOperation->allowSceneActivation = false;
    while (true) {
        if (asyncOperation->IsDone()) {
            loadPending_ = false;
            co_return;
        }
        if (asyncOperation->Progress() >= 0.9f) {
            asyncOperation->allowSceneActivation = true;
            // loadPending_ stays true here on purpose: the swap is still to come, and
            // LevelLoadPending must report it until this loader goes away with its scene.
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void UILoader::Start() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // Additive loading keeps what is already loaded, so without this check a second copy of the UI
    // would join the first.
    if (scenes.IsSceneLoaded("UIScene")) return;
    Log::Write("Load UI");
    scenes.LoadSceneAsync("UIScene", engine::LoadSceneMode::Additive);
}

}  // namespace game
