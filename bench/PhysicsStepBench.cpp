// The cost of one physics step for 50, 200 and 500 bodies: half of them balls
// rolling on the ground, half boxes with trigger colliders that game code
// moves directly (as stacked boxes are), crossing static trigger zones.
// "bullet_share" is the part of the step spent inside Bullet's own step; the
// rest is ours (following moved objects, writing poses back, contacts).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// Gives each box a script that takes its trigger enter events.
class EnterCounter : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    int enters = 0;
};

// Assembles the body while the object is inactive and activates it last, so by then the collider,
// trigger flag and kinematic flag are in place. What a caller sets afterwards, such as a ball's
// velocity, goes to an object that is already active.
SceneObject* AddBody(Engine& engine, const std::string& name, Vector3 position, bool ball) {
    SceneObject* object = engine.CreateObject(name);
    object->SetActive(false);
    object->SetPosition(position);
    auto* body = object->AddComponent<RigidBody>();
    if (ball) {
        object->AddComponent<SphereCollider>();
    } else {
        object->AddComponent<BoxCollider>()->isTrigger = true;
        body->isKinematic = true;
        object->AddComponent<EnterCounter>();
    }
    object->SetActive(true);
    return object;
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine(EngineOptions{PD_FIXTURES_DIR "/content", true});
    engine.Scenes().LoadScene("Empty");
    PhysicsWorld& world = PhysicsWorld::Current();
    const int count = int(state.range(0));
    // Bodies stand in rows of ten, 4 apart, so 500 of them reach z 196. The ground runs from -20
    // to side + 20, here 1020, which leaves the balls room to roll on as the steps add up.
    const float side = 2.0f * float(count);
    SceneObject* ground = engine.CreateObject("Ground");
    ground->SetPosition({0, -0.5f, side * 0.5f});
    ground->AddComponent<BoxCollider>()->size = {40, 1, side + 40};
    // One zone for every ten bodies, 20 apart. A box advances 0.1 before each measured step, so it
    // needs 200 steps to get from one zone to the next.
    for (int zone = 0; zone < count / 10; ++zone) {
        SceneObject* object = engine.CreateObject("Zone");
        object->SetPosition({0, 0.5f, float(zone) * 20.0f});
        object->AddComponent<BoxCollider>()->isTrigger = true;
        object->GetComponent<BoxCollider>()->size = {40, 1, 1};
    }
    std::vector<SceneObject*> movers;
    for (int i = 0; i < count; ++i) {
        // Columns run from x -15 to 12, inside the ground's width of 40. Even columns hold balls
        // and odd ones boxes, so the two kinds start in separate lanes.
        const Vector3 position{float(i % 10) * 3.0f - 15.0f, 0.5f, float(i / 10) * 4.0f};
        SceneObject* object = AddBody(engine, "Body", position, i % 2 == 0);
        if (i % 2 == 0)
            object->GetComponent<RigidBody>()->SetVelocity({0, 0, 3});
        else
            movers.push_back(object);
    }
    for (int i = 0; i < 10; ++i) world.PhysicsStep(kStep);  // settle

    // The world keeps a running total, so the share comes from a difference that leaves out the
    // settling steps.
    const double bulletBefore = world.BulletStepSeconds();
    const uint64_t allocationsBefore = bench::AllocationCount();
    double measured = 0.0;
    for (auto _ : state) {
        for (SceneObject* mover : movers)
            mover->SetPosition(mover->Position() + Vector3{0, 0, 0.1f});
        // Only the step goes into the measured sum. Moving the boxes stays outside it, though the
        // benchmark's own time per iteration includes both.
        const auto start = std::chrono::steady_clock::now();
        world.PhysicsStep(kStep);
        measured += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double bullet = world.BulletStepSeconds() - bulletBefore;
    // With 0.5 s measured, 0.3 s of it in Bullet, over 1000 iterations, the share is 0.6 and
    // ours_us is 200.
    state.counters["bullet_share"] = benchmark::Counter(measured > 0 ? bullet / measured : 0.0);
    state.counters["ours_us"] =
        benchmark::Counter(1e6 * (measured - bullet) / double(state.iterations()));
    bench::ReportAllocations(state, allocationsBefore);
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
