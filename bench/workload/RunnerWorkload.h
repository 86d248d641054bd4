#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace bench {

// What a run of the runner workload leaves behind: the sums that show it did
// the same work as the peer build, the physics counts and the time it took.
struct RunnerWorkloadResult {
    int frames = 0;
    double wallSeconds = 0.0;  // the frames' updates and their physics steps
    double checksum = 0.0;
    engine::Vector3 runner0;
    double stackSum = 0.0;
    double yawSum = 0.0;
    int triggerEntries = 0;
    int balls = 0;
    int ballsHitTarget = 0;
    int targetHits = 0;
    int groundHits = 0;
    int ballsAliveMax = 0;
    int physicsSteps = 0;
};

// Two runners with stacks of 30 kinematic items pass 40 recycled trigger gates
// and throw balls at 20 recycled targets, for `frames` frames of 1/60 s, built
// from scene objects, behaviours, bodies and colliders and run by the engine's
// own frame loop, headless.
RunnerWorkloadResult RunRunnerWorkload(int frames);

// The result as one line, in the peer build's order of fields.
std::string FormatRunnerWorkload(const RunnerWorkloadResult& result);

}  // namespace bench
