#pragma once

#include <string>

#include "engine/core/Result.h"

namespace engine {
class Content;
}

namespace app {

// Draws a top-down picture of a level from its content, on the CPU, into a
// PNG: both roads, boxes, targets with lines to what each switches, stop
// gates, crossings, holes, walls and the finish, in the game's colours, with
// a distance scale. The race runs up the picture.
engine::Result<> WriteLevelMap(engine::Content& content, const std::string& level,
                               const std::string& file);

}  // namespace app
