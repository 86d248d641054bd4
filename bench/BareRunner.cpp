// The runner workload on bare Bullet, timed: the same one line as
// bench_RunnerWorkload. `--frames N` runs N frames (6000 by default).
#include "bench/bare/BareRunner.h"

int main(int argc, char** argv) {
    return bench::RunnerMain(argc, argv, "bare-bullet-runner", bench::RunBareRunner);
}
