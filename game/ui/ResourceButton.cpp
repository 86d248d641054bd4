/*
 * Turns each tap into a withdrawal from the stock that GameManager holds and writes the result on
 * the badge. The count is read from GameManager each time and not kept here, so changes made
 * elsewhere show at the next read. Start hides the badge, and the first tap that finds a stock
 * brings it back.
 */
#include "game/ui/ResourceButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIActions.h"
#include "game/core/GameManager.h"

namespace game {

PD_COMPONENT(ResourceButton, "Spends one unit of a resource per tap and shows the count left.") {
    fields.Add("counterLabel", &ResourceButton::counterLabel);
    fields.Add("gameResouce", &ResourceButton::gameResouce);
}

PD_UI_ACTION(ResourceButton, onClick);

// Null when the label is unset or its object has no parent; callers then leave the badge alone.
engine::SceneObject* ResourceButton::Badge() const {
    engine::TextLabel* label = counterLabel.Get();
    return label ? label->Owner()->Parent() : nullptr;
}

void ResourceButton::Start() {
    if (engine::SceneObject* badge = Badge()) badge->SetActive(false);
}

void ResourceButton::onClick() {
    if (!GameManager::gameResouces) return;
    const int count = StoredCount();
    if (count <= 0) {
        // An empty stock is left unwritten, so a tap at 0 cannot take it to -1.
        onOutOfResource.Raise(gameResouce);
        if (engine::TextLabel* label = counterLabel.Get()) label->text = "+";
    } else {
        GameManager::gameResouces->Set(gameResouce, count - 1);
        onUseResource.Raise(gameResouce, 1);
        // The subscribers may have changed the stock.
        if (engine::TextLabel* label = counterLabel.Get())
            label->text = std::to_string(StoredCount());
    }
    if (engine::SceneObject* badge = Badge()) badge->SetActive(true);
}

// Only the text changes here; a badge still hidden stays hidden.
void ResourceButton::RewardedVideoAdClosedEvent() {
    const int count = StoredCount();
    if (engine::TextLabel* label = counterLabel.Get())
        label->text = count <= 0 ? "+" : std::to_string(count);
}

int ResourceButton::StoredCount() const {
    return GameManager::gameResouces ? GameManager::gameResouces->Get(gameResouce) : 0;
}

}  // namespace game
