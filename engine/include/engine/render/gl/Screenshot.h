#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Reads the current OpenGL framebuffer (width x height pixels from the
// bottom-left) and writes it as a PNG, top row first. False with a reason
// when there is no context or the file cannot be written.
bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height,
                         std::string& error);

}  // namespace engine
