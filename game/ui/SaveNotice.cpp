/*
 * Asks the settings store in Update whether a save has failed, shows the label's object until
 * `seconds` have passed, and keeps both the timer and the hidden mark in shownFor_.
 */
#include "game/ui/SaveNotice.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneObject.h"

namespace game {

PD_COMPONENT(SaveNotice, "Tells the player once when progress cannot be saved.") {
    fields.Add("label", &SaveNotice::label);
    fields.Add("seconds", &SaveNotice::seconds);
}

void SaveNotice::Start() {
    if (engine::TextLabel* text = label.Get()) text->Owner()->SetActive(false);
}

void SaveNotice::Update() {
    engine::TextLabel* text = label.Get();
    if (!text) return;
    if (engine::SettingsStore::Current().TakeFailureNotice()) {
        // A failure reported while the notice is up starts its full time again.
        shownFor_ = 0.0f;
        text->Owner()->SetActive(true);
    }
    if (shownFor_ < 0.0f) return;
    shownFor_ += engine::Engine::Current().Time().deltaTime;
    if (shownFor_ >= seconds) {
        shownFor_ = -1.0f;
        text->Owner()->SetActive(false);
    }
}

}  // namespace game
