/*
 * Compares the points of a drawn arc with the closed formulas for a throw over flat ground. Arcs
 * are built by one helper with speed, angle and resolution, two frames let them be drawn, and the
 * points are then read back from the line. The last tests cover the smallest resolution and values
 * that give no real arc.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/LineDrawer.h"
#include "game/shooting/SimpleTrajectory.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace game {
namespace {

using engine::Vector3;

class SimpleTrajectoryTest : public engine::test::EngineTestFixture {
protected:
    // Sets the values while the object is inactive, so the arc starts with them. Each call adds a
    // new object and points line at its drawer. Earlier arcs stay in the scene but are no longer
    // read.
    SimpleTrajectory* Make(float velocity, float angle, int resolution) {
        engine::SceneObject* object = engine.CreateObject("Arc");
        object->SetActive(false);
        line = object->AddComponent<engine::LineDrawer>();
        auto* arc = object->AddComponent<SimpleTrajectory>();
        arc->velocity = velocity;
        arc->angle = angle;
        arc->resolution = resolution;
        object->SetActive(true);
        return arc;
    }

    engine::LineDrawer* line = nullptr;
};

TEST_F(SimpleTrajectoryTest, ArcRunsFromTheOriginToTheRangeOnFlatGround) {
    const float g = std::fabs(engine::Physics::Gravity().y);
    for (float angle : {15.0f, 30.0f, 45.0f, 60.0f}) {
        SimpleTrajectory* arc = Make(10, angle, 20);
        Frames(2);  // redrawn in the physics steps
        // A resolution of 20 means 20 steps, and both ends are drawn, so point 20 is the landing
        // and point 10 the middle.
        ASSERT_EQ(line->PositionCount(), 21);
        // v² sin(2a) / g with v = 10. At 30 degrees and a gravity of 9.81 this gives about 8.83.
        const float range = 100.0f * std::sin(2.0f * angle * engine::DegToRad) / g;
        EXPECT_NEAR(line->GetPosition(0).x, 0.0f, 1e-5f);
        EXPECT_NEAR(line->GetPosition(0).y, 0.0f, 1e-5f);
        EXPECT_NEAR(line->GetPosition(20).x, range, 1e-4f);
        EXPECT_NEAR(line->GetPosition(20).y, 0.0f, 1e-4f);
        // The top of the arc at half the range: v² sin²(a) / 2g.
        const float top = 100.0f * std::pow(std::sin(angle * engine::DegToRad), 2.0f) / (2 * g);
        EXPECT_NEAR(line->GetPosition(10).y, top, 1e-4f);
        EXPECT_NEAR(arc->radianAngle, angle * engine::DegToRad, 1e-6f);
        for (Vector3 point : line->Positions()) EXPECT_EQ(point.z, 0.0f);
    }
}

TEST_F(SimpleTrajectoryTest, FortyFiveDegreesReachesFarthest) {
    auto range = [&](float angle) {
        Make(12, angle, 8);
        Frames(2);
        return line->GetPosition(8).x;
    };
    const float best = range(45);
    // The angles 44 and 46 lie close to the best one: at this speed they fall short by only about
    // 0.01, so a small error in the angle would show.
    for (float angle : {30.0f, 44.0f, 46.0f, 70.0f}) EXPECT_LT(range(angle), best) << angle;
}

TEST_F(SimpleTrajectoryTest, ResolutionOneGivesTheOriginAndTheRange) {
    const float g = std::fabs(engine::Physics::Gravity().y);
    Make(10, 45, 1);
    Frames(2);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_NEAR(line->GetPosition(0).x, 0.0f, 1e-5f);
    // At 45 degrees sin(2a) is 1, so the range is simply v² / g.
    EXPECT_NEAR(line->GetPosition(1).x, 100.0f / g, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).y, 0.0f, 1e-4f);
}

TEST_F(SimpleTrajectoryTest, DegenerateResolutionsGiveNoUndefinedPoints) {
    SimpleTrajectory* arc = Make(10, 45, 0);
    Frames(2);
    ASSERT_EQ(line->PositionCount(), 1);
    // Here the step index and the resolution are both zero, and a division of the two would not
    // give a number. The exact comparison fails on such a value.
    EXPECT_EQ(line->GetPosition(0), (Vector3{0, 0, 0}));
    // The resolution is changed on a live arc and taken up when it is redrawn. One more than -3 is
    // still negative, and the line must end up empty.
    arc->resolution = -3;
    Frames(2);
    EXPECT_EQ(line->PositionCount(), 0);
}

}  // namespace
}  // namespace game
