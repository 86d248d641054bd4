#pragma once

#include <string>
#include <vector>

namespace engine {
class Content;
}

namespace app {

// What a level list and its levels must hold before anything is played: a
// scene and a play script for every listed level, a target that switches
// something, a stop gate that some box can pass through. Each error names
// the level, the object and what is wrong.
std::vector<std::string> CheckLevelStructure(engine::Content& content);

}  // namespace app
