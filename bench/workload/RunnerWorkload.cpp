/*
 * Builds the runner course out of engine objects and lets the engine run it, so that its cost and
 * sums can be set beside the bare Bullet build. RunRunnerWorkload creates a track, two runners
 * with their chains of items, the ground, gates and targets, and then only calls Engine::Frame.
 * The behaviours do the rest: runners move and ask the track to throw, items follow their leaders,
 * and the track moves passed gates and targets ahead. All of them count into one Counts, which is
 * copied into the result with the final poses.
 */
#include "bench/workload/RunnerWorkload.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace bench {
namespace {

using namespace engine;

// At 60 frames a second this is 90 frames, the ball life the bare build counts in frames.
constexpr float kBallSeconds = 1.5f;
// Layer indices of the workload's project: Default, Runner, Ball, Gate.
constexpr int kDefaultLayer = 0, kRunnerLayer = 1, kBallLayer = 2, kGateLayer = 3;
// A pair meets when each side's mask holds the other's layer: the ground and the targets meet
// the balls, the runners and their items meet the gates, and nothing else meets.
constexpr LayerMask kBallsOnly{1u << kBallLayer}, kGatesOnly{1u << kGateLayer};

// One instance per run, shared by pointer among the track, the gates and the balls.
struct Counts {
    int triggerEntries = 0, balls = 0, ballsHitTarget = 0, targetHits = 0, groundHits = 0;
    int ballsAlive = 0, ballsAliveMax = 0, physicsSteps = 0;
};

// Spherical interpolation of two points as vectors from the origin, the
// length blended linearly. Like the game, the workload takes its sin, cos and
// the rest from the engine's own maths.
Vector3 SlerpLength(Vector3 a, Vector3 b, float t) {
    const float la = a.Magnitude(), lb = b.Magnitude();
    // A point at the origin has no direction to turn from, so it takes the straight blend.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vector3 na = a / la, nb = b / lb;
    const float length = la + (lb - la) * t;
    // Rounding can put the dot product of two unit vectors just beyond 1, where the arc cosine has
    // no value.
    const float dot = Clamp(Dot(na, nb), -1.0f, 1.0f);
    // Nearly parallel vectors would divide by a sine close to zero below.
    if (dot > 0.9999995f) return (na + (nb - na) * t).Normalized() * length;
    const float theta = engine::Acos(dot);
    // Opposite points never occur on this track: the stack trails its leader.
    return (na * engine::Sin((1.0f - t) * theta) + nb * engine::Sin(t * theta)) /
           engine::Sin(theta) * length;
}

class WorkloadGate : public Behaviour {
public:
    Counts* counts = nullptr;
    void OnTriggerEnter(Collider&) override { ++counts->triggerEntries; }
};

class WorkloadBall : public Behaviour {
public:
    Counts* counts = nullptr;
    void OnCollisionEnter(const Collision& collision) override {
        // The tags are those AddStatic gave the objects. One ball can begin several touches, but
        // counts only once in ballsHitTarget.
        if (collision.tag == "Target") {
            ++counts->targetHits;
            if (!hitTarget) ++counts->ballsHitTarget;
            hitTarget = true;
        } else if (collision.tag == "Ground") {
            ++counts->groundHits;
        }
    }
    // Balances the increment in Throw, so ballsAlive holds the balls not yet destroyed.
    void OnDestroy() override { --counts->ballsAlive; }

private:
    bool hitTarget = false;
};

class WorkloadTrack;

// Runs forward at a steady speed, easing sideways towards its current road. The side picks its row
// of targets and stays fixed, while the road swaps every 100 frames.
class WorkloadRunner : public Behaviour {
public:
    WorkloadTrack* track = nullptr;
    int side = 0;
    int road = 0;
    void Update() override;

private:
    int frame_ = 0;
};

// One item of a stack: it follows its leader (the item before it, or the
// runner), height by its place in the stack, turning to face the leader.
class WorkloadItem : public Behaviour {
public:
    // Not owned. It must be set before the item's first Update, which reads it unchecked.
    SceneObject* leader = nullptr;
    int index = 1;

    void Update() override {
        const float dt = Engine::Current().Time().deltaTime;
        // The leader's position as it stands now, so the order in which leader and item update
        // affects the result.
        const Vector3 lead = leader->Position();
        // Item 4 behind a leader at z 10 aims for height 1 and z 9.75.
        const Vector3 target{lead.x, 0.25f * float(index), lead.z - 0.25f};
        Vector3 position = SlerpLength(Owner()->Position(), target, Clamp01(dt * 5.0f));
        // Only x and y ease towards the target; the distance along the track is kept exact.
        position.z = target.z;
        const Vector3 toLeader = lead - position;
        Quaternion rotation = Owner()->Rotation();
        Quaternion look = rotation;
        // A leader with no level distance gives no heading, so the item keeps its rotation.
        if (toLeader.x * toLeader.x + toLeader.z * toLeader.z >= 1e-12f) {
            // A turn about Y has half its angle in the quaternion: a leader at 45 degrees gives y
            // = sin 22.5 = 0.383 and w = 0.924.
            const float half = 0.5f * engine::Atan2(toLeader.x, toLeader.z);
            look = {0.0f, engine::Sin(half), 0.0f, engine::Cos(half)};
        }
        rotation = Slerp(rotation, look, Clamp01(dt * 10.0f));
        Owner()->SetPositionAndRotation(position, rotation);
    }
};

// The endless track: gates and targets left behind move ahead, and the
// runners' throws start from here.
class WorkloadTrack : public Behaviour {
public:
    Counts* counts = nullptr;
    const Template* ballTemplate = nullptr;
    SceneObject* runner0 = nullptr;
    std::vector<SceneObject*> gates;
    std::vector<SceneObject*> targets[2];

    // Counts the engine's fixed steps, reported as the physics steps.
    void FixedUpdate() override { ++counts->physicsSteps; }

    void Update() override {
        // The limit follows runner 0 alone, which serves both sides as the runners share one
        // speed.
        const float limit = runner0->Position().z - 20.0f;
        for (SceneObject* gate : gates)
            if (gate->Position().z < limit)
                gate->SetPosition(gate->Position() + Vector3{0, 0, 200});
        for (const auto& side : targets)
            for (SceneObject* target : side)
                if (target->Position().z < limit)
                    target->SetPosition(target->Position() + Vector3{0, 0, 100});
    }

    // Aims at the side's nearest target at least 10 ahead and throws nothing if there is none. The
    // velocity is the straight line over the flight time plus 3.675 upwards, which makes up for
    // the fall over 0.75 s.
    void Throw(int side, Vector3 from) {
        const SceneObject* aim = nullptr;
        for (const SceneObject* target : targets[side])
            if (target->Position().z >= from.z + 10.0f &&
                (!aim || target->Position().z < aim->Position().z))
                aim = target;
        if (!aim) return;
        const Vector3 start = from + Vector3{0, 2, 0};
        const Vector3 velocity = (aim->Position() - start) / kFlightSeconds +
                                 Vector3{0, 0.5f * kGravity * kFlightSeconds, 0};
        SceneObject* ball = Instantiate(*ballTemplate, start, Quaternion::Identity());
        ball->AddComponent<WorkloadBall>()->counts = counts;
        // Scaled by the mass, so the ball leaves at the wanted velocity whatever mass the template
        // sets. The template must carry a RigidBody, as the result is used unchecked.
        ball->GetComponent<RigidBody>()->AddImpulse(velocity *
                                                    ball->GetComponent<RigidBody>()->mass);
        Destroy(ball, kBallSeconds);
        ++counts->balls;
        counts->ballsAliveMax = std::max(counts->ballsAliveMax, ++counts->ballsAlive);
    }
};

void WorkloadRunner::Update() {
    // Counted before use, so the first frame is 1 and the first throw comes in frame 30.
    ++frame_;
    const float dt = Engine::Current().Time().deltaTime;
    Vector3 position = Owner()->Position();
    position.z += kSpeed * dt;
    position.x += (kRoadX[road] - position.x) * (dt * kSpeed / 3.0f);
    Owner()->SetPosition(position);
    // Swapped after the move, so the new road takes effect in the next frame.
    if (frame_ % 100 == 0) road = 1 - road;
    if (frame_ % 30 == 0) track->Throw(side, position);
}

SceneObject* AddStatic(Engine& engine, const char* name, const char* tag, int layer,
                       Vector3 position, Vector3 size) {
    SceneObject* object = engine.CreateObject(name);
    object->SetTag(tag);
    object->SetLayer(layer);
    object->SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    // Right for the ground and the targets; the gates replace it once they are made.
    box->collisionMask = kBallsOnly;
    return object;
}

// A kinematic box on the runners' layer that meets only the gates.
SceneObject* AddMover(Engine& engine, const char* name, Vector3 position, Vector3 size) {
    SceneObject* object = engine.CreateObject(name);
    // Handed back inactive, so that the caller can add a behaviour and set its fields before it
    // runs. The caller must then activate it.
    object->SetActive(false);
    object->SetLayer(kRunnerLayer);
    object->SetPosition(position);
    // The behaviours set its pose, and the physics neither pushes it nor lets it fall.
    object->AddComponent<RigidBody>()->isKinematic = true;
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->collisionMask = kGatesOnly;
    return object;
}

}  // namespace

RunnerWorkloadResult RunRunnerWorkload(int frames) {
    // Declared before the engine and so destroyed after it, since the balls write here in
    // OnDestroy.
    Counts counts;
    Engine engine(EngineOptions{PD_BENCH_CONTENT_DIR, true});
    engine.Scenes().LoadScene("RunnerWorkload");
    // Throw works out its arcs with the same constant; any other gravity would make the balls
    // miss.
    Physics::SetGravity({0, -kGravity, 0});
    std::vector<ContentError> errors;
    const Template* ballTemplate = engine.GetContent().FindTemplate("WorkloadBall", errors);
    // Throw uses the template unchecked, and a run without balls would have no sums worth
    // comparing.
    if (!ballTemplate) {
        std::fprintf(stderr, "runner workload: the ball template does not load\n");
        std::abort();
    }

    auto* track = engine.CreateObject("Track")->AddComponent<WorkloadTrack>();
    track->counts = &counts;
    track->ballTemplate = ballTemplate;
    std::vector<SceneObject*> runners, items;
    for (int side = 0; side < 2; ++side) {
        SceneObject* runner =
            AddMover(engine, "Runner", {kRoadX[side], 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f});
        auto* behaviour = runner->AddComponent<WorkloadRunner>();
        behaviour->track = track;
        behaviour->side = side;
        // Each runner starts on its own road, so it runs straight until the first swap in frame
        // 100.
        behaviour->road = side;
        runner->SetActive(true);
        runners.push_back(runner);
        // Each item becomes the leader of the next, so a sideways move travels up the stack one
        // link at a time.
        SceneObject* leader = runner;
        for (int i = 1; i <= kRunnerItems; ++i) {
            SceneObject* item =
                AddMover(engine, "Item", {kRoadX[side], 0.25f * float(i), -0.25f * float(i)},
                         {0.2f, 0.2f, 0.2f});
            auto* follow = item->AddComponent<WorkloadItem>();
            follow->leader = leader;
            follow->index = i;
            item->SetActive(true);
            items.push_back(item);
            leader = item;
        }
    }
    track->runner0 = runners[0];
    // Sizes are full extents here: 600 long around z 250 reaches from -50 to 550, with the top at
    // y 0. It stays put, which covers the default 6000 frames, about 500 of track.
    AddStatic(engine, "Ground", "Ground", kDefaultLayer, {0, -0.5f, 250}, {20, 1, 600});
    for (int k = 0; k < kGates; ++k) {
        SceneObject* gate =
            AddStatic(engine, "Gate", "Gate", kGateLayer, {0, 4, 5.0f * float(k + 1)}, {6, 8, 1});
        auto* box = gate->GetComponent<BoxCollider>();
        // A trigger reports the movers entering it without stopping them.
        box->isTrigger = true;
        box->collisionMask = LayerMask{1u << kRunnerLayer};
        gate->AddComponent<WorkloadGate>()->counts = &counts;
        track->gates.push_back(gate);
    }
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < kTargetsPerSide; ++k)
            track->targets[side].push_back(
                AddStatic(engine, "Target", "Target", kDefaultLayer,
                          {side == 0 ? -4.0f : 4.0f, 0.5f, 10.0f * float(k + 1)}, {1, 1, 1}));

    const float frameTime = 1.0f / 60.0f;
    RunnerWorkloadResult result;
    // Started only now, so loading and building are not timed.
    const RunnerClock clock;
    for (int frame = 0; frame < frames; ++frame) engine.Frame(frameTime);
    clock.Stop(result);
    result.frames = frames;
    std::vector<RunnerPoint> positions;
    std::vector<float> yawHalves;
    // AddRunnerSums weighs by position, so the order must be runner 0, its items, runner 1, its
    // items.
    for (size_t side = 0; side < 2; ++side) {
        const Vector3 runner = runners[side]->Position();
        positions.push_back({runner.x, runner.y, runner.z});
        for (size_t i = 0; i < kRunnerItems; ++i) {
            // The list holds all 30 items of side 0 first, so side 1 starts at 30.
            const SceneObject* item = items[side * kRunnerItems + i];
            positions.push_back({item->Position().x, item->Position().y, item->Position().z});
            yawHalves.push_back(item->Rotation().y);
            yawHalves.push_back(item->Rotation().w);
        }
    }
    AddRunnerSums(result, positions, yawHalves);
    result.triggerEntries = counts.triggerEntries;
    result.balls = counts.balls;
    result.ballsHitTarget = counts.ballsHitTarget;
    result.targetHits = counts.targetHits;
    result.groundHits = counts.groundHits;
    result.ballsAliveMax = counts.ballsAliveMax;
    result.physicsSteps = counts.physicsSteps;
    return result;
}

}  // namespace bench
