#pragma once

#include <filesystem>
#include <string>

namespace app {

// A digest of every file of a content folder, names and bytes, in name order: a recording names
// the content it was played on, and a replay on other content says so.
std::string ContentDigest(const std::filesystem::path& contentDir);

}  // namespace app
