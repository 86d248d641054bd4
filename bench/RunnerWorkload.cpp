// The runner workload, timed: prints one line with its sums, its physics
// counts and the time per frame. `--frames N` runs N frames (6000 by default).
#include "bench/workload/RunnerWorkload.h"

int main(int argc, char** argv) {
    return bench::RunnerMain(argc, argv, "parcel-dash-runner", bench::RunRunnerWorkload);
}
