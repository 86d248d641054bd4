#pragma once

#include "bench/workload/RunnerSums.h"

namespace bench {

// The runner workload written straight on Bullet, with no engine: the same
// bodies, shapes, layers and masks, broadphase and step settings, frame order
// and runner and item maths as the engine's build of it, in the plainest
// structure Bullet allows (movers as kinematic collision objects, statics
// asleep, a touching flag on each broadphase pair). The floor our engine is
// measured against.
RunnerWorkloadResult RunBareRunner(int frames);

}  // namespace bench
