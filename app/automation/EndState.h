#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// How the run ended: the level state, the level to play next, both runners'
// boxes, why a lost level was lost ("lost") and a digest of every object's transform, for the
// trace's last line.
nlohmann::ordered_json EndState();
// The same, as a few lines for a person.
std::string DescribeEndState();

}  // namespace app
