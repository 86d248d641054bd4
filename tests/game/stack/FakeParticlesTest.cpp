/*
 * Checks a burst effect that releases toys one after another. SetUp gives a FakeParticles one
 * template and a count of ten, and a test calls Init to start the burst. Watch then steps the
 * engine and notes each rigid body the first time it shows up, so timing and placement are judged
 * from those sightings rather than from the component's own fields. The global seed is fixed,
 * which keeps the random placement the same from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

// Each toy as first seen: when, where, and its upward speed.
struct Sighting {
    engine::Handle<engine::SceneObject> toy;
    double time;
    engine::Vector3 position;
};

class FakeParticlesTest : public RaceFixture {
protected:
    void SetUp() override {
        engine::Random::SetGlobalSeed(7);
        burst = Make("Burst", origin)->AddComponent<FakeParticles>();
        burst->ballTemplates = {{&toy, "Toy"}};
        burst->count = 10;
        Frames(1);
    }
    // Runs fine frames and notes every toy in the frame it appears.
    std::vector<Sighting> Watch(double seconds, float frame = 0.001f) {
        std::vector<Sighting> seen;
        const double end = Now() + seconds;
        // The clock is read before each frame, so the last frame may run slightly past the end.
        while (Now() < end) {
            Engine().Frame(frame);
            for (engine::RigidBody* body : Engine().FindObjectsOfType<engine::RigidBody>()) {
                const engine::Handle<engine::SceneObject> handle(body->Owner());
                // Toys are told apart by handle, so one that stays alive over many frames is noted
                // once, with its first time and position.
                if (std::none_of(seen.begin(), seen.end(),
                                 [&](const Sighting& s) { return s.toy == handle; }))
                    seen.push_back({handle, Now(), body->Owner()->Position()});
            }
        }
        return seen;
    }

    engine::Vector3 origin{1, 2, 3};
    // Triggers, so toys that appear on top of each other do not push apart.
    engine::Template toy{"Toy", {}, nlohmann::json::parse(R"({"name": "Toy", "components": [
        {"type": "RigidBody", "mass": 0.5, "useGravity": false}, {"type": "SphereCollider", "radius": 0.05, "isTrigger": true}]})")};
    FakeParticles* burst = nullptr;
};

TEST_F(FakeParticlesTest, TenToysSevenMillisecondsApartAroundTheEffect) {
    const double start = Now();
    burst->Init();
    const std::vector<Sighting> toys = Watch(0.1);
    ASSERT_EQ(toys.size(), 10u);
    for (size_t i = 0; i < toys.size(); ++i) {
        // A toy is noticed at the end of the frame it appears in, so its time can be up to one
        // 0.001 s frame late. Toy 3, for example, is due at 0.021 s and may be seen at 0.022 s.
        EXPECT_NEAR(toys[i].time - start, 0.007 * double(i), 0.0015) << "toy " << i;
        for (float offset : {toys[i].position.x - origin.x, toys[i].position.y - origin.y,
                             toys[i].position.z - origin.z})
            EXPECT_LE(std::fabs(offset), 0.3f + 1e-4f) << "toy " << i;
        // An impulse of 1 upward on a body of mass 0.5.
        EXPECT_NEAR(toys[i].toy->GetComponent<engine::RigidBody>()->Velocity().y, 2.0f, 1e-3f);
    }
}

TEST_F(FakeParticlesTest, EachToyIsGoneSevenSecondsAfterItAppears) {
    burst->count = 1;
    burst->Init();
    const std::vector<Sighting> toys = Watch(0.05);
    ASSERT_EQ(toys.size(), 1u);
    // Subtracting the age the toy already has leaves it 6.95 s old here; the 0.1 s further down
    // takes it to 7.05 s, past its end.
    Engine().Simulate(7.0 - (Now() - toys[0].time) - 0.05);
    EXPECT_TRUE(toys[0].toy);
    Engine().Simulate(0.1);
    EXPECT_FALSE(toys[0].toy);
}

TEST_F(FakeParticlesTest, BurstsOnceAndNeverWithoutToysOrCount) {
    burst->Init();
    burst->Init();
    EXPECT_EQ(Watch(0.2, kFrame).size(), 10u);

    // No template with a count of 5, then a template with a count of 0 and of -3.
    for (auto [templates, count] : {std::pair{0, 5}, std::pair{1, 0}, std::pair{1, -3}}) {
        FakeParticles* other = Make("Other")->AddComponent<FakeParticles>();
        if (templates) other->ballTemplates = {{&toy, "Toy"}};
        other->count = count;
        other->Init();
        EXPECT_TRUE(other->started);
    }
    // Watch starts with an empty list, so it finds the first ten toys again, still within their
    // seven seconds. A toy from one of the three bursts above would make it more than ten.
    EXPECT_EQ(Watch(0.2, kFrame).size(), 10u);
}

}  // namespace
}  // namespace game::testing
