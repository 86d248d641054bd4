/*
 * Runs two runners, each leading a stack of items, down an endless course directly on Bullet, and
 * counts the touches. The poses live in plain arrays: each frame's maths writes them there, and
 * Step copies them into Bullet before it advances the world, after which CollectContacts reads the
 * touches off the broadphase pairs. Within a frame the physics goes first, so it sees the poses
 * the frame before left behind. RunBareRunner builds the course, times only the frames, and then
 * has the final poses and counts summed.
 */
#include "bench/bare/BareRunner.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <btBulletDynamicsCommon.h>

#include "bench/bare/BareMaths.h"

namespace bench {
namespace {

using bare::Quat;
using bare::Vec;

// Two runners with 30 items each: 2 * 31 = 62 poses.
constexpr int kMovers = 2 * (kRunnerItems + 1);
constexpr float kStepSeconds = 0.02f;
// A ball thrown in frame F takes part in the steps of frames F+1 .. F+90.
constexpr int kBallFrames = 90;
// Each side throws every 30 frames, and a ball is removed 90 frames later, at the end of the
// frame. In frame 120 the new ball is thrown before the one of frame 30 goes, so a side can have 4
// in flight (30, 60, 90, 120) and both sides 8. A longer life or a shorter interval needs more
// slots, or Throw drops balls.
constexpr int kMaxBalls = 8;
constexpr float kWorldExtent = 1e5f;
// Layers as Bullet's group and mask bits: its own pair filter then makes the
// workload's pairs (balls with ground and targets, gates with runners and items).
constexpr int kDefault = 1, kRunner = 2, kBall = 4, kGate = 8;

// Kept as each object's user index, which is how Began tells what touched what.
enum Kind { Mover, Ground, Gate, Target, Ball };

// Whether a broadphase pair was touching after the last step: kept in the
// pair's own spare field, so it goes when the pair goes.
int& TouchingFlag(btBroadphasePair& pair) {
    return pair.m_internalTmpValue;
}

// The sweep sorts quantised bounds, so a pair can stay in the cache after its real boxes have
// parted. This compares the float boxes the proxies hold from their last update.
bool BoxesOverlap(const btBroadphasePair& pair) {
    return TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax);
}

// Bullet stores the collision object as the client object of its proxy when the object is added to
// the world.
const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// A gate already touching a mover skips the contact search: nothing can begin
// for the pair again until their boxes part.
void NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
              const btDispatcherInfo& info) {
    const bool gatePair = ObjectOf(pair.m_pProxy0)->getUserIndex() == Gate ||
                          ObjectOf(pair.m_pProxy1)->getUserIndex() == Gate;
    // Both tests are needed: without the flag a first contact would never be looked for, and
    // without the box test a gate would stay touched after the mover had left it.
    if (gatePair && TouchingFlag(pair) && BoxesOverlap(pair)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// A box as the engine's box collider makes it: Bullet's margin, thinner for thin boxes.
std::unique_ptr<btBoxShape> Box(btVector3 half) {
    auto shape = std::make_unique<btBoxShape>(half);
    shape->setMargin(std::min(shape->getMargin(), 0.25f * half.minAxis()));
    return shape;
}

// targetHits counts each touch begun, ballsHitTarget a ball's first one only, so a ball that meets
// two targets adds 2 and 1.
struct Counts {
    int triggerEntries = 0, balls = 0, ballsHitTarget = 0, targetHits = 0, groundHits = 0;
    int ballsAlive = 0, ballsAliveMax = 0, physicsSteps = 0;
};

// A slot is free while its body is empty. The body is built in place, so the pointer Bullet holds
// stays good until the slot is reset.
struct BallSlot {
    std::optional<btRigidBody> body;
    int lastFrame = 0;
    bool hitTarget = false;
};

// Owns the Bullet world and the objects in it. Frame must be called with consecutive numbers from
// 1, as the throws, the road changes and the removal of balls are all decided by the frame number.
class BareRunner {
public:
    BareRunner();
    ~BareRunner();
    void Frame(int frame);
    void AddResult(RunnerWorkloadResult& result) const;

private:
    btCollisionObject& AddObject(Kind kind, btCollisionShape& shape, Vec position, int group,
                                 int mask, int flags);
    void Step();
    void CollectContacts();
    void Began(const btCollisionObject& a, const btCollisionObject& b);
    void Recycle();
    void MoveRunner(int side, int frame);
    void FollowLeader(int mover, int index);
    void Throw(int side, Vec from, int frame);
    void RemoveBalls(int frame);

    // The world keeps pointers to the four members above it, so they are declared first and
    // destroyed last.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    bt32BitAxisSweep3 broadphase_{btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
                                  btVector3(kWorldExtent, kWorldExtent, kWorldExtent), 65535,
                                  nullptr, true};
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::unique_ptr<btBoxShape> runnerBox_ = Box({0.25f, 0.5f, 0.25f});
    std::unique_ptr<btBoxShape> itemBox_ = Box({0.1f, 0.1f, 0.1f});
    std::unique_ptr<btBoxShape> groundBox_ = Box({10.0f, 0.5f, 300.0f});
    std::unique_ptr<btBoxShape> gateBox_ = Box({3.0f, 4.0f, 0.5f});
    std::unique_ptr<btBoxShape> targetBox_ = Box({0.5f, 0.5f, 0.5f});
    btSphereShape ballShape_{0.2f};
    // Held by pointer, so that the addresses given to Bullet, movers_, gates_ and targets_ stay
    // valid while the vector grows.
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    // Runner 0, its items, runner 1, its items: poses, and their Bullet objects.
    std::array<Vec, kMovers> positions_;
    std::array<Quat, kMovers> rotations_;
    std::array<btCollisionObject*, kMovers> movers_{};
    // The index into kRoadX that each runner is heading for.
    std::array<int, 2> roads_{0, 1};
    std::vector<btCollisionObject*> gates_;
    std::array<std::vector<btCollisionObject*>, 2> targets_;
    std::array<BallSlot, kMaxBalls> balls_;
    // A member so that its storage is reused from pair to pair and step to step.
    btManifoldArray manifolds_;
    double accumulator_ = 0.0;
    Counts counts_;
};

BareRunner::BareRunner() {
    dispatcher_.setNearCallback(&NearPair);
    // The step then refreshes the boxes of active objects only. A sleeping object that is moved
    // needs its box updated by hand, as Recycle does.
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(btVector3(0, -kGravity, 0));
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= kRunnerItems; ++i) {
            // A runner comes first in its block, its items after it: side 1, item 2 is 31 + 2 =
            // 33.
            const int mover = side * (kRunnerItems + 1) + i;
            positions_[size_t(mover)] =
                i == 0 ? Vec{kRoadX[side], 0.5f, 0.0f}
                       : Vec{kRoadX[side], 0.25f * float(i), -0.25f * float(i)};
            btCollisionObject& object =
                AddObject(Mover, i == 0 ? *runnerBox_ : *itemBox_, positions_[size_t(mover)],
                          kRunner, kGate, btCollisionObject::CF_KINEMATIC_OBJECT);
            movers_[size_t(mover)] = &object;
        }
    constexpr int kStatic = btCollisionObject::CF_STATIC_OBJECT;
    // The top lies at y 0 and the slab reaches from z -50 to 550. It is never moved ahead, and
    // 6000 frames at speed 5 bring the runners to about z 500, so a much longer run would leave
    // it.
    AddObject(Ground, *groundBox_, {0, -0.5f, 250}, kDefault, kBall, kStatic);
    for (int k = 0; k < kGates; ++k) {
        // Gates stand at z 5 to 200, 5 apart. Each spans x -3 to 3 and y 0 to 8, so it takes in
        // both roads and the top item at y 7.5. With no contact response the contacts are found
        // but push nothing.
        gates_.push_back(&AddObject(Gate, *gateBox_, {0, 4, 5.0f * float(k + 1)}, kGate, kRunner,
                                    kStatic | btCollisionObject::CF_NO_CONTACT_RESPONSE));
    }
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < kTargetsPerSide; ++k)
            targets_[size_t(side)].push_back(&AddObject(
                Target, *targetBox_, {side == 0 ? -4.0f : 4.0f, 0.5f, 10.0f * float(k + 1)},
                kDefault, kBall, kStatic));
}

// Bodies leave the world while it and they are both alive: the members' own destruction would free
// balls and objects before the world that points to them.
BareRunner::~BareRunner() {
    for (BallSlot& ball : balls_)
        if (ball.body) world_.removeRigidBody(&*ball.body);
    for (const auto& object : objects_) world_.removeCollisionObject(object.get());
}

btCollisionObject& BareRunner::AddObject(Kind kind, btCollisionShape& shape, Vec position,
                                         int group, int mask, int flags) {
    auto object = std::make_unique<btCollisionObject>();
    // Shape and transform are set before the object is added, because Bullet computes its first
    // bounds from them.
    object->setCollisionShape(&shape);
    object->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
    object->setCollisionFlags(flags);
    object->setUserIndex(kind);
    world_.addCollisionObject(object.get(), group, mask);
    // Movers are always awake; statics sleep, so the step leaves their boxes
    // alone (moving one updates its box).
    object->setActivationState(kind == Mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Sweep and prune keeps only quantised bounds of a new object until it moves.
    world_.updateSingleAabb(object.get());
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void BareRunner::Frame(int frame) {
    accumulator_ += double(1.0f / 60.0f);
    // A frame is 1/60 s and a step 0.02 s, so six frames make five steps: the first frame makes
    // none and the next five one each. The small tolerance lets a sum that rounding left just
    // short still count as a whole step.
    while (accumulator_ + 1e-9 >= double(kStepSeconds)) {
        accumulator_ -= double(kStepSeconds);
        Step();
    }
    Recycle();
    for (int side = 0; side < 2; ++side) {
        const int runner = side * (kRunnerItems + 1);
        MoveRunner(side, frame);
        // Front to back, so each item follows the place its leader has already taken in this
        // frame.
        for (int i = 1; i <= kRunnerItems; ++i) FollowLeader(runner + i, i);
    }
    RemoveBalls(frame);
}

void BareRunner::Step() {
    ++counts_.physicsSteps;
    for (size_t m = 0; m < movers_.size(); ++m) {
        const Vec p = positions_[m];
        const Quat q = rotations_[m];
        movers_[m]->setWorldTransform(
            btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
    }
    // With no substeps allowed, Bullet advances by exactly the time given, once, and does no time
    // keeping of its own.
    world_.stepSimulation(kStepSeconds, 0, kStepSeconds);
    CollectContacts();
}

// A pair begins touching when Bullet finds a contact point for it and stays
// touching while the objects' own boxes overlap.
void BareRunner::CollectContacts() {
    btBroadphasePairArray& pairs = world_.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        // A touching pair whose boxes still overlap is left alone even if its contact points have
        // gone, so a ball that lifts slightly and settles again is not counted twice.
        if (TouchingFlag(pair) && BoxesOverlap(pair)) continue;
        bool points = false;
        // A pair has no algorithm until the near callback has first handled it.
        if (pair.m_algorithm) {
            // Bullet appends to the array, so the last pair's manifolds must be cleared first.
            manifolds_.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds_);
            for (int m = 0; m < manifolds_.size() && !points; ++m)
                points = manifolds_[m]->getNumContacts() > 0;
        }
        // A pair whose boxes have parted but which still has points keeps its flag without being
        // counted again; one with no points is cleared and can begin anew.
        if (points && !TouchingFlag(pair))
            Began(*ObjectOf(pair.m_pProxy0), *ObjectOf(pair.m_pProxy1));
        TouchingFlag(pair) = points;
    }
}

void BareRunner::Began(const btCollisionObject& a, const btCollisionObject& b) {
    const int kindA = a.getUserIndex(), kindB = b.getUserIndex();
    if (kindA == Gate || kindB == Gate) {
        ++counts_.triggerEntries;
        return;
    }
    // Past the gates, the group and mask bits leave only pairs of a ball with the ground or a
    // target. Bullet may put the ball on either side.
    const btCollisionObject& ball = kindA == Ball ? a : b;
    const int other = kindA == Ball ? kindB : kindA;
    if (other == Target) {
        ++counts_.targetHits;
        BallSlot& slot = balls_[size_t(ball.getUserIndex2())];
        if (!slot.hitTarget) ++counts_.ballsHitTarget;
        slot.hitTarget = true;
    } else if (other == Ground) {
        ++counts_.groundHits;
    }
}

// Moves what lies more than 20 behind runner 0 ahead by the length of its whole row, 40 gates * 5
// = 200 or 10 targets * 10 = 100, so the spacing holds. With the runner at z 25.1 the limit is
// 5.1, and the gate at 5 goes to 205.
void BareRunner::Recycle() {
    const float limit = positions_[0].z - 20.0f;
    const auto moveAhead = [&](btCollisionObject* object, float by) {
        btVector3& origin = object->getWorldTransform().getOrigin();
        if (origin.z() >= limit) return;
        origin.setZ(origin.z() + by);
        // The object sleeps, so the step would not move its box; without this Bullet would go on
        // pairing it at the old place.
        world_.updateSingleAabb(object);
    };
    for (btCollisionObject* gate : gates_) moveAhead(gate, 200.0f);
    for (const auto& side : targets_)
        for (btCollisionObject* target : side) moveAhead(target, 100.0f);
}

void BareRunner::MoveRunner(int side, int frame) {
    const float dt = 1.0f / 60.0f;
    Vec& position = positions_[size_t(side * (kRunnerItems + 1))];
    int& road = roads_[size_t(side)];
    position.z += kSpeed * dt;
    // Closes about 2.8% of the remaining gap per frame. After the 100 frames between road changes
    // some 6% of it is left, about 0.18 of the 3 between the roads.
    position.x += (kRoadX[road] - position.x) * (dt * kSpeed / 3.0f);
    // The road changes after the move, so the new one first counts in the next frame.
    if (frame % 100 == 0) road = 1 - road;
    if (frame % 30 == 0) Throw(side, position, frame);
}

void BareRunner::FollowLeader(int mover, int index) {
    const float dt = 1.0f / 60.0f;
    const Vec lead = positions_[size_t(mover - 1)];
    const Vec target{lead.x, 0.25f * float(index), lead.z - 0.25f};
    // Moves 1/12 of the way to the target per frame, which makes the stack sway sideways behind
    // its leader. The z is then set outright, so the items never lag along the track.
    Vec position =
        bare::SlerpLength(positions_[size_t(mover)], target, std::clamp(dt * 5.0f, 0.0f, 1.0f));
    position.z = target.z;
    const Vec toLeader = lead - position;
    Quat look = rotations_[size_t(mover)];
    // The heading comes from x and z alone, so the item only turns about Y. If the leader is
    // straight above or below there is no heading, and the old rotation stays.
    if (toLeader.x * toLeader.x + toLeader.z * toLeader.z >= 1e-12f) {
        const float half = 0.5f * std::atan2(toLeader.x, toLeader.z);
        look = {0.0f, std::sin(half), 0.0f, std::cos(half)};
    }
    rotations_[size_t(mover)] =
        bare::Slerp(rotations_[size_t(mover)], look, std::clamp(dt * 10.0f, 0.0f, 1.0f));
    positions_[size_t(mover)] = position;
}

// Throws a ball at the side's nearest target at least 10 ahead, taking the first free slot. With
// no such target or no free slot nothing is thrown or counted.
void BareRunner::Throw(int side, Vec from, int frame) {
    const btCollisionObject* aim = nullptr;
    for (const btCollisionObject* target : targets_[size_t(side)]) {
        const float z = target->getWorldTransform().getOrigin().z();
        if (z >= from.z + 10.0f && (!aim || z < aim->getWorldTransform().getOrigin().z()))
            aim = target;
    }
    BallSlot* slot = nullptr;
    for (BallSlot& ball : balls_)
        if (!ball.body) slot = slot ? slot : &ball;
    if (!aim || !slot) return;
    const btVector3& aimAt = aim->getWorldTransform().getOrigin();
    const Vec start = from + Vec{0, 2, 0};
    // The straight-line speed plus half the gravity lost in flight, so the arc meets the target
    // after 0.75 s. In frame 30 runner 0 is at z 2.5 and aims at z 20: from y 2.5 down to 0.5
    // gives -2 / 0.75 + 3.675, about 1.0 upwards, and 17.5 / 0.75, about 23.3 forwards.
    const Vec velocity = (Vec{aimAt.x(), aimAt.y(), aimAt.z()} - start) / kFlightSeconds +
                         Vec{0, 0.5f * kGravity * kFlightSeconds, 0};
    const float mass = 1.0f;
    btVector3 inertia;
    ballShape_.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &ballShape_, inertia);
    // There is no motion state, so the body takes its starting place from here.
    info.m_startWorldTransform.setOrigin(btVector3(start.x, start.y, start.z));
    btRigidBody& body = slot->body.emplace(info);
    body.setUserIndex(Ball);
    // Lets Began find the slot again from the Bullet object.
    body.setUserIndex2(int(slot - balls_.data()));
    // Adding the body also gives it the world's gravity, on which the arc above depends.
    world_.addRigidBody(&body, kBall, kDefault);
    world_.updateSingleAabb(&body);
    body.applyCentralImpulse(btVector3(velocity.x, velocity.y, velocity.z) * mass);
    slot->lastFrame = frame + kBallFrames;
    slot->hitTarget = false;
    ++counts_.balls;
    counts_.ballsAliveMax = std::max(counts_.ballsAliveMax, ++counts_.ballsAlive);
}

void BareRunner::RemoveBalls(int frame) {
    // The test is for the exact frame, so a skipped frame number would leave its balls in the
    // world for good. The body leaves the world before it is destroyed, and its pairs go with it,
    // so a reused slot starts with no touches.
    for (BallSlot& ball : balls_)
        if (ball.body && ball.lastFrame == frame) {
            world_.removeRigidBody(&*ball.body);
            ball.body.reset();
            --counts_.ballsAlive;
        }
}

void BareRunner::AddResult(RunnerWorkloadResult& result) const {
    std::vector<RunnerPoint> positions;
    std::vector<float> yawHalves;
    for (size_t m = 0; m < positions_.size(); ++m) {
        positions.push_back({positions_[m].x, positions_[m].y, positions_[m].z});
        // Runners never turn, so only the items add a (y, w) pair.
        if (m % (kRunnerItems + 1) == 0) continue;
        yawHalves.push_back(rotations_[m].y);
        yawHalves.push_back(rotations_[m].w);
    }
    AddRunnerSums(result, positions, yawHalves);
    result.triggerEntries = counts_.triggerEntries;
    result.balls = counts_.balls;
    result.ballsHitTarget = counts_.ballsHitTarget;
    result.targetHits = counts_.targetHits;
    result.groundHits = counts_.groundHits;
    result.ballsAliveMax = counts_.ballsAliveMax;
    result.physicsSteps = counts_.physicsSteps;
}

}  // namespace

RunnerWorkloadResult RunBareRunner(int frames) {
    auto runner = std::make_unique<BareRunner>();
    RunnerWorkloadResult result;
    const RunnerClock clock;
    // Counted from 1: a frame 0 would swap the roads and throw at once.
    for (int frame = 1; frame <= frames; ++frame) runner->Frame(frame);
    // Stopped before the sums, so neither they nor the building of the course are timed.
    clock.Stop(result);
    runner->AddResult(result);
    result.frames = frames;
    return result;
}

}  // namespace bench
