#pragma once

#include "bench/workload/RunnerSums.h"

namespace bench {

// Two runners with stacks of 30 kinematic items pass 40 recycled trigger gates
// and throw balls at 20 recycled targets, for `frames` frames of 1/60 s, built
// from scene objects, behaviours, bodies and colliders and run by the engine's
// own frame loop, headless.
RunnerWorkloadResult RunRunnerWorkload(int frames);

}  // namespace bench
