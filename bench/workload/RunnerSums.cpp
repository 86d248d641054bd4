/*
 * Turns the final poses of a runner workload into weighted sums, times its frames, and prints both
 * as one line. RunnerMain reads the frame count, calls the workload it is given and prints the
 * formatted result. The workload itself brackets its frames with a RunnerClock and passes its
 * poses to AddRunnerSums.
 */
#include "bench/workload/RunnerSums.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numbers>

namespace bench {
namespace {

// The heading in (-pi, pi]. A quaternion and its negative are the same rotation and must sum
// alike: (0.707, -0.707) gives 270 degrees, wrapped to -90, and (-0.707, 0.707) gives -90
// directly.
float Yaw(float y, float w) {
    constexpr float pi = std::numbers::pi_v<float>;
    float yaw = 2.0f * std::atan2(y, w);
    if (yaw > pi) yaw -= 2.0f * pi;
    if (yaw <= -pi) yaw += 2.0f * pi;
    return yaw;
}

// Covers the calling thread alone; work done on other threads is not in it.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Unequal weights, so that swapped axes change the sum. The z is passed apart so that it can be
// relative to the runner.
double Weigh(RunnerPoint p, double z) {
    return double(p.x) + 2.0 * p.y + 3.0 * z;
}

}  // namespace

RunnerClock::RunnerClock() : wallStart_(WallSeconds()), cpuStart_(CpuSeconds()) {}

void RunnerClock::Stop(RunnerWorkloadResult& result) const {
    // Read in the reverse order of the start, so the wall time encloses the processor time.
    result.cpuSeconds = CpuSeconds() - cpuStart_;
    result.wallSeconds = WallSeconds() - wallStart_;
}

// Adds to the sums, so the result must start at zero. There must be at least one position, and two
// yaw values per item.
void AddRunnerSums(RunnerWorkloadResult& result, std::span<const RunnerPoint> positions,
                   std::span<const float> yawHalves) {
    const size_t perRunner = kRunnerItems + 1;
    result.runner0 = positions.front();
    for (size_t k = 0; k < positions.size(); ++k)
        result.checksum += double(k + 1) * Weigh(positions[k], positions[k].z);
    for (size_t i = 0; i < positions.size() / perRunner * kRunnerItems; ++i) {
        // Skips the runners: item 30 is the first of runner 1, whose block starts at 31, so it is
        // read from position 32.
        const size_t runner = i / kRunnerItems * perRunner;
        const RunnerPoint item = positions[runner + 1 + i % kRunnerItems];
        const double weight = double(i + 1);
        result.stackSum += weight * Weigh(item, double(item.z) - positions[runner].z);
        result.yawSum += weight * Yaw(yawHalves[2 * i], yawHalves[2 * i + 1]);
    }
}

std::string FormatRunnerWorkload(const RunnerWorkloadResult& r, const char* program) {
    char line[640];
    // A line too long for the buffer is cut short, not written past its end.
    std::snprintf(line, sizeof line,
                  "%s: mode=scripts meshes=0 frames=%d wall_s=%.4f fps=%.1f "
                  "ms_per_frame=%.4f cpu_ms_per_frame=%.4f checksum=%.3f runner0=(%.4f,%.4f,%.4f) "
                  "stack_sum=%.4f "
                  "yaw_sum=%.4f trigger_entries=%d balls=%d balls_hit_target=%d target_hits=%d "
                  "ground_hits=%d balls_alive_max=%d physics_steps=%d physics=Bullet ips=50",
                  program, r.frames, r.wallSeconds,
                  r.wallSeconds > 0 ? r.frames / r.wallSeconds : 0.0,
                  1000.0 * r.wallSeconds / std::max(r.frames, 1),
                  1000.0 * r.cpuSeconds / std::max(r.frames, 1), r.checksum, r.runner0.x,
                  r.runner0.y, r.runner0.z, r.stackSum, r.yawSum, r.triggerEntries, r.balls,
                  r.ballsHitTarget, r.targetHits, r.groundHits, r.ballsAliveMax, r.physicsSteps);
    return line;
}

int RunnerMain(int argc, char** argv, const char* program, RunnerWorkloadResult (*run)(int)) {
    int frames = 6000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            // Text that is no number becomes 0 and is turned away below.
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--frames N]\n", argv[0]);
            return 2;
        }
    }
    if (frames <= 0) {
        std::fprintf(stderr, "--frames needs a positive number\n");
        return 2;
    }
    std::printf("%s\n", FormatRunnerWorkload(run(frames), program).c_str());
    return 0;
}

}  // namespace bench
