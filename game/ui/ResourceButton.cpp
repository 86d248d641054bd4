#include "game/ui/ResourceButton.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIActions.h"
#include "game/core/GameManager.h"

namespace game {

PD_COMPONENT(ResourceButton, "Spends one unit of a resource per tap and shows the count left.") {
    fields.Add("counterLabel", &ResourceButton::counterLabel);
    fields.Add("gameResouce", &ResourceButton::gameResouce);
}

PD_UI_ACTION(ResourceButton, onClick);

void ResourceButton::Start() {
    ShowStock();
}

void ResourceButton::onClick() {
    if (!GameManager::gameResouces) return;
    const int count = StoredCount();
    if (count <= 0) {
        onOutOfResource.Raise(gameResouce);
    } else {
        GameManager::gameResouces->Set(gameResouce, count - 1);
        onUseResource.Raise(gameResouce, 1);
    }
    // The subscribers may have changed the stock.
    ShowStock();
}

void ResourceButton::RewardedVideoAdClosedEvent() {
    ShowStock();
}

// The stock is on the button from the start; an empty button is grey with
// its 0 and still takes the tap that asks for more.
void ResourceButton::ShowStock() {
    const int count = std::max(StoredCount(), 0);
    if (engine::TextLabel* label = counterLabel.Get()) label->text = std::to_string(count);
    if (auto* button = Owner()->GetComponent<engine::Button>()) button->dimmed = count == 0;
}

int ResourceButton::StoredCount() const {
    return GameManager::gameResouces ? GameManager::gameResouces->Get(gameResouce) : 0;
}

}  // namespace game
