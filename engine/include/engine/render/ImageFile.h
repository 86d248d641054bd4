#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes an image drawn in memory (RGBA, 8 bits a channel, top row first) as
// a PNG, the same bytes on every machine. False with a reason when the file
// cannot be written or the size does not match the pixels.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace engine
