#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Shows the on-screen stick with the in-game screen of a level that has a
// cannon, so it can be aimed with one finger; hides it in the other levels.
class CannonStick : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> stick;

    void OnEnable() override;
};

}  // namespace game
