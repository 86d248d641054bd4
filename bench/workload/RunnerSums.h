#pragma once

#include <span>
#include <string>

namespace bench {

struct RunnerPoint {
    float x = 0, y = 0, z = 0;
};

// What a run of the runner workload leaves behind: the sums that show it did
// the same work as the peer build, the physics counts and the time it took.
struct RunnerWorkloadResult {
    int frames = 0;
    double wallSeconds = 0.0;  // the frames' updates and their physics steps
    double cpuSeconds = 0.0;   // the same on the thread's own clock: not counting preemption
    double checksum = 0.0;
    RunnerPoint runner0;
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

// The course both programs run: the same numbers, so their sums can be compared.
inline constexpr int kRunnerItems = 30;
inline constexpr float kSpeed = 5.0f;
inline constexpr float kRoadX[2] = {-1.5f, 1.5f};
inline constexpr int kGates = 40;
inline constexpr int kTargetsPerSide = 10;
inline constexpr float kFlightSeconds = 0.75f;
inline constexpr float kGravity = 9.8f;

// Times the frames, on the wall clock and on the thread's processor-time
// clock, which a busy machine's other processes do not stretch.
class RunnerClock {
public:
    RunnerClock();
    void Stop(RunnerWorkloadResult& result) const;

private:
    double wallStart_, cpuStart_;
};

// The sums over the final poses: `positions` holds runner 0, its items, runner 1
// and its items; `yawHalves` the items' rotations about +Y as (y, w) pairs.
void AddRunnerSums(RunnerWorkloadResult& result, std::span<const RunnerPoint> positions,
                   std::span<const float> yawHalves);

// The result as one line, in the peer build's order of fields.
std::string FormatRunnerWorkload(const RunnerWorkloadResult& result, const char* program);

// The command line both runner programs share: `--frames N` (6000 by default),
// then one line printed.
int RunnerMain(int argc, char** argv, const char* program, RunnerWorkloadResult (*run)(int));

}  // namespace bench
