#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// The input steps of a play script (tap, press, release, stick, drag) that
// come after it waits for the level to start: the player's part of the race.
std::vector<size_t> RaceInputSteps(const nlohmann::json& script);

// The script with step `index` moved by `seconds` (earlier when negative, but
// not before the waits it follows began), every other step keeping its time.
// Waits around it are rebuilt, so the steps may change order.
nlohmann::json ShiftStep(const nlohmann::json& script, size_t index, double seconds);

// The script up to the start of the level, then no input until `seconds` pass.
nlohmann::json WithoutInput(const nlohmann::json& script, double seconds);

}  // namespace app
