#pragma once

#include <string>
#include <vector>

namespace app {

struct ValidationReport {
    std::vector<std::string> errors;
    size_t scenesChecked = 0;
    size_t templatesChecked = 0;
};

// Loads every scene and template of a content folder, asleep, and gathers
// every error; for level authors and CI.
ValidationReport ValidateContent(const std::string& contentDir);

}  // namespace app
