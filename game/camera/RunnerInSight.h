#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Keeps the user's runner in sight while the race runs: where the stacked
// boxes (or anything else) stand between the camera and the runner, its
// figure shows through them in the badge's colour. The boxes keep their look.
class RunnerInSight : public engine::Behaviour {
public:
    engine::Color shownThroughColor{1.0f, 1.0f, 1.0f, 0.7f};

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<engine::MeshRenderer>> figure_;
};

}  // namespace game
