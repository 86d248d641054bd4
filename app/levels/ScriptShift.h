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

// The script without step `index`, every other step keeping its time.
nlohmann::json WithoutStep(const nlohmann::json& script, size_t index);

// How far step `index` can move earlier (0 or less): back to where the waits
// it follows began.
double EarliestShift(const nlohmann::json& script, size_t index);

bool IsDrag(const nlohmann::json& script, size_t index);

// The drag step `index` with the end of its path moved by `pixels` along
// `axis` (0 across, 1 down), in screen pixels of a 540 x 960 screen.
nlohmann::json ShiftDragEnd(const nlohmann::json& script, size_t index, int axis, double pixels);

// The drag step `index` resting `seconds` longer at its end (shorter when
// negative, never below none), every later input keeping its time.
nlohmann::json ShiftHold(const nlohmann::json& script, size_t index, double seconds);

// The script up to the start of the level, then no input until `seconds` pass.
nlohmann::json WithoutInput(const nlohmann::json& script, double seconds);

}  // namespace app
