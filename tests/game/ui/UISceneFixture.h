/*
 * Runs the UI scene for gtest tests inside an in-process engine and gives them short helpers to
 * act on it and look at it. The constructor builds the game context, diverts link opening into a
 * list and applies the content's settings; the destructor gives the link opener back. A test calls
 * Launch first, since several helpers dereference the UI object without a check. After that it
 * alternates input or simulated time with queries, which read the live scene, the recorded
 * analytics or the log.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "game/core/GameManager.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestContext.h"
#include "tests/game/StateRecorder.h"

namespace game::testing {

// The game's UI scene beside four small levels (L0..L3), launched as the
// application launches: the first level loads the progress and brings the UI in.
class UISceneFixture : public ::testing::Test {
protected:
    UISceneFixture() : UISceneFixture(false) {}
    // As a run that a person plays: a focus loss counts.
    explicit UISceneFixture(bool pauseOnFocusLoss)
        : context(PD_SOURCE_DIR "/tests/game/ui/content", engine::SettingsStore::InMemory(),
                  pauseOnFocusLoss) {
        engine::LinkOpener& links = engine::LinkOpener::Current();
        wasHeadless_ = links.IsHeadless();
        links.SetHeadless(true);
        // The callback captures this fixture in an opener shared through Current(), so the
        // destructor has to remove it before openedLinks goes away.
        links.onOpen = [this](const std::string& url) { openedLinks.push_back(url); };
        GameManager::ApplyContentSettings(context.Engine().GetContent().Settings());
    }
    ~UISceneFixture() override {
        engine::LinkOpener& links = engine::LinkOpener::Current();
        links.onOpen = nullptr;
        links.openedLinks.clear();
        links.SetHeadless(wasHeadless_);
    }

    // The index goes into the store before the scene loads, because loading reads the progress:
    // Launch(2) stores 2 and loads "L2". A failed ASSERT leaves only this helper, and the test
    // body goes on.
    void Launch(int currentLevelIndex = 0) {
        context.Store().SetInt("currentLevelIndex", currentLevelIndex);
        ASSERT_TRUE(context.Engine().Scenes().LoadScene("L" + std::to_string(currentLevelIndex)));
        Run(0.1);
        ASSERT_NE(Controller(), nullptr);
    }
    void Run(double seconds) { context.Engine().Simulate(seconds); }
    void Frame() { context.Engine().Frame(1.0f / 60.0f); }

    engine::SceneObject* Find(const std::string& path) {
        return context.Engine().FindObjectByPath("UI/" + path);
    }
    UIController* Controller() {
        engine::SceneObject* ui = context.Engine().FindObjectByPath("UI");
        return ui ? ui->GetComponent<UIController>() : nullptr;
    }
    // A missing object counts as not shown, so a misspelt path also gives false.
    bool Shown(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    // The shown panels among the controller's children, in scene order.
    std::vector<std::string> ShownPanels() {
        // ActiveSelf looks at the panel's own flag, whereas Shown also needs every parent active.
        std::vector<std::string> shown;
        for (engine::SceneObject* child : context.Engine().FindObjectByPath("UI")->Children())
            if (child->GetComponent<engine::UIPanel>() && child->ActiveSelf())
                shown.push_back(child->Name());
        return shown;
    }
    bool JinglePlaying(const std::string& clip) {
        auto* source = context.Engine().FindObjectByPath("UI")->GetComponent<engine::AudioSource>();
        return source->IsPlaying() && source->clip && source->clip->name == clip;
    }
    // A finger (or the pointer) going down on the middle of a widget, and up again a frame later.
    void Tap(const std::string& path, bool pointer = true) {
        engine::SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        const auto rect = engine::UIEventSystem::Current().Layout().ScreenRectOf(*object);
        ASSERT_TRUE(rect) << path;
        // The midpoint of the rectangle's corners: (100, 200) and (140, 260) give (120, 230).
        const engine::Vector2 at = (rect->min + rect->max) * 0.5f;
        engine::Input& input = engine::Input::Current();
        if (pointer) {
            input.InjectPointerDown(at);
            input.InjectPointerUp(at);
        } else {
            input.InjectTouchBegan(1, at);
            input.InjectTouchEnded(1, at);
        }
        Frame();
        Frame();
    }
    int StartedReports() {
        int count = 0;
        for (const auto& event : context.analytics.events)
            count += event.kind == engine::AnalyticsEvent::Kind::GameStarted;
        return count;
    }
    // Counts whole lines equal to the argument, not lines that contain it.
    int CountLines(std::string_view line) {
        return int(
            std::count(context.log.lines.begin(), context.log.lines.end(), std::string(line)));
    }
    std::string LoadedLevel() { return context.Engine().Scenes().LoadedScenes().front()->Name(); }

    GameTestContext context;
    std::vector<std::string> openedLinks;

private:
    bool wasHeadless_ = true;
};

// Counts the raises of a payload-free event.
struct EventCounter {
    int count = 0;
    void Raised() { ++count; }
};

}  // namespace game::testing
