#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace engine {

// Files named from outside the program (content, scripts, sounds, fonts, command-line paths) are
// looked at with these, which never throw and never block: a name longer than the system allows,
// a folder in the way, a FIFO or a device each come back as a reason to report.

// True only when the system says nothing is there. A path it cannot look at (a name too long) is
// not missing: reading it says why.
bool IsMissing(const std::filesystem::path& file);

// The whole of a regular file of at most maxBytes. Anything else (a FIFO, a device, a folder) is
// refused unopened for reading: "is not a regular file", "cannot be read (File name too long)",
// "is larger than 16 MB (N bytes)".
Result<std::string> ReadOutsideFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace engine
