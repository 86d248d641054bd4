#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The label of a finish slot, such as "3X"; empty for 0 or less. The label
// goes once the end panel is up: the panel's card tells the slots, and labels
// peeking out around it would read as part of it.
class FinishPlace : public engine::Behaviour {
public:
    // Carries the rich text label.
    engine::Handle<engine::SceneObject> textPro;
    int text = 0;

    void Start() override;
    void OnDestroy() override;

private:
    void EndPanelShown();
};

}  // namespace game
