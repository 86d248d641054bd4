#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineDrawer.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Draws the textbook arc of a throw at `velocity` and `angle` over flat
// ground into the line drawer on its object, every physics step: from the
// origin to the range on the x axis, in the drawer's space.
class SimpleTrajectory : public engine::Behaviour {
public:
    engine::Handle<engine::LineDrawer> lr;
    float velocity = 0.0f;
    float angle = 0.0f;
    int resolution = 0;  // arc segments; the arc has resolution + 1 points
    float g = 0.0f;
    float radianAngle = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

    void RenderArc();
    std::vector<engine::Vector3> CalculateArcArray();
    engine::Vector3 CalculateArcPoint(float t, float maxDistance) const;
};

}  // namespace game
