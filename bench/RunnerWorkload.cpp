// The runner workload, timed: prints one line with its sums, its physics
// counts and the time per frame. `--frames N` runs N frames (6000 by default).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/workload/RunnerWorkload.h"

int main(int argc, char** argv) {
    int frames = 6000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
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
    std::printf("%s\n", bench::FormatRunnerWorkload(bench::RunRunnerWorkload(frames)).c_str());
    return 0;
}
