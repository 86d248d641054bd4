#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// An #include that crosses a layer: app -> game -> engine -> libraries, and Bullet, SDL, GL,
// stb and SQLite only inside the engine's sources.
struct IncludeViolation {
    std::string file;  // relative to the scanned root
    int line = 0;
    std::string include;
    std::string rule;
};

// Scans game/ and engine/ under root.
std::vector<IncludeViolation> FindIncludeViolations(const std::filesystem::path& root);

}  // namespace layers
