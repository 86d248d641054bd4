#pragma once

#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

// Reads the current OpenGL framebuffer (width x height pixels from the
// bottom-left) and writes it as a PNG, top row first. Fails when there is no
// context or the file cannot be written.
Result<> WriteFramebufferPng(const std::filesystem::path& file, int width, int height);

}  // namespace engine
