#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The label of a finish slot, such as "3X"; empty for 0 or less.
class FinishPlace : public engine::Behaviour {
public:
    // Carries the rich text label.
    engine::Handle<engine::SceneObject> textPro;
    int text = 0;

    void Start() override;
};

}  // namespace game
