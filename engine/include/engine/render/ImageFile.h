#pragma once

#include <cstdint>
#include <filesystem>

#include <vector>
#include "engine/core/Result.h"

namespace engine {

// Writes an image drawn in memory (RGBA, 8 bits a channel, top row first) as
// a PNG, the same bytes on every machine. Fails when the file cannot be
// written or the size does not match the pixels.
Result<> WritePng(const std::filesystem::path& file, int width, int height,
                  const std::vector<uint8_t>& rgba);

}  // namespace engine
