#pragma once

#include <nlohmann/json.hpp>

#include "app/replay/Recording.h"

namespace app {

// The play script that gives the recorded taps, drags and keys at their times, on the headless
// screen (positions scaled from the recorded window). A press that barely moves and lets go within
// a few frames is a tap; any other is a drag through points a tenth of a second apart. Focus
// losses have no step: the script's "about" counts them.
nlohmann::ordered_json ScriptFromRecording(const Recording& recording);

}  // namespace app
