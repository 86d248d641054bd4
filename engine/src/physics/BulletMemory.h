#pragma once

namespace engine {

// Hands Bullet's allocations recycled blocks: the arrays its contact search
// and solver make and drop every step (a compound's contact list, a new
// pair's algorithms) come from blocks freed before, so a step after the
// first ones allocates nothing. Blocks are kept by size class for the whole
// process; larger ones go to the heap. Installed once, before Bullet first
// allocates.
void UseRecycledBulletMemory();

}  // namespace engine
