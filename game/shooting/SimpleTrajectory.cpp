/*
 * Samples a projectile's parabola and hands the points to a line drawer at every physics step.
 * Velocity, angle and resolution are read afresh each time, so a change shows at the next step,
 * while gravity is read once in Awake. CalculateArcPoint relies on the radians that
 * CalculateArcArray stores before its loop.
 */
#include "game/shooting/SimpleTrajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/math/Maths.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace game {

using engine::Vector3;

PD_COMPONENT(SimpleTrajectory, "Draws a projectile arc into the line drawer on its object.") {
    fields.Add("velocity", &SimpleTrajectory::velocity);
    fields.Add("angle", &SimpleTrajectory::angle);
    fields.Add("resolution", &SimpleTrajectory::resolution);
}

void SimpleTrajectory::Awake() {
    lr = engine::Handle<engine::LineDrawer>(Owner()->GetComponent<engine::LineDrawer>());
    g = std::fabs(engine::Physics::Gravity().y);
}

void SimpleTrajectory::FixedUpdate() {
    RenderArc();
}

void SimpleTrajectory::RenderArc() {
    engine::LineDrawer* line = lr.Get();
    if (!line) return;
    const std::vector<Vector3> points = CalculateArcArray();
    line->SetPositionCount(resolution + 1);
    line->SetPositions(points);
}

std::vector<Vector3> SimpleTrajectory::CalculateArcArray() {
    // A negative resolution leaves no points rather than a negative count.
    std::vector<Vector3> points(size_t(std::max(resolution + 1, 0)));
    radianAngle = angle * 0.017453292f;
    // The range over flat ground: velocity 10, angle 45 and g 10 give 100 * 1 / 10 = 10.
    const float maxDistance = velocity * velocity * engine::Sin(2.0f * radianAngle) / g;
    if (resolution < 0) return points;
    for (int i = 0; i <= resolution; ++i) {
        // With no segments the single point is the launch point, not 0 / 0.
        const float t = resolution == 0 ? 0.0f : float(i) / float(resolution);
        points[size_t(i)] = CalculateArcPoint(t, maxDistance);
    }
    return points;
}

// Height comes from x alone, without time. With the same numbers, t = 0.5 gives x = 5 and y = 5 -
// 2.5 = 2.5, the peak; t = 1 gives x = 10 and y = 10 - 10 = 0, back on the ground.
Vector3 SimpleTrajectory::CalculateArcPoint(float t, float maxDistance) const {
    const float x = t * maxDistance;
    const float cosine = engine::Cos(radianAngle);
    const float y =
        x * engine::Tan(radianAngle) - g * x * x / (2.0f * velocity * velocity * cosine * cosine);
    return {x, y, 0.0f};
}

}  // namespace game
