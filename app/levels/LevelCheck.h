#pragma once

#include "app/Options.h"

namespace app {

// Plays every level of the list headless, in worker processes: with its own
// script, with no input after the start, and with each input step moved
// earlier and later to find the script's slack. Prints a table and every
// fault; 0 when each level is won by its script and lost without input.
int CheckLevels(const Options& options);

}  // namespace app
