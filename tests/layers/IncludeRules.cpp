/*
 * Finds includes that break the layering by reading the source text line by line, without a
 * preprocessor. FindIncludeViolations walks game/ and engine/, matches each line against one
 * pattern and classifies the included path with the helpers above it. The path of the including
 * file decides which rules apply: files under engine/src may use private libraries and internal
 * headers, while game files and public engine headers may not.
 */
#include "tests/layers/IncludeRules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace layers {
namespace {

namespace fs = std::filesystem;

// Include prefixes of the libraries only the engine's sources may see.
constexpr std::string_view kPrivateLibraries[] = {"SDL",
                                                  "epoxy/",
                                                  "GL/",
                                                  "GLES",
                                                  "EGL/",
                                                  "KHR/",
                                                  "Bullet",
                                                  "bullet/",
                                                  "LinearMath/",
                                                  "BulletCollision/",
                                                  "BulletDynamics/",
                                                  "stb_",
                                                  "stb/",
                                                  "sqlite3"};

// Bullet's own headers start with "bt", too short a prefix for quoted names, so it counts only in
// angle brackets: <btBulletDynamicsCommon.h> matches, "btPanel.h" does not. The other prefixes
// match in either form and are case-sensitive.
bool IsPrivateLibrary(std::string_view include, bool angled) {
    if (angled && include.starts_with("bt")) return true;
    return std::ranges::any_of(
        kPrivateLibraries, [&](std::string_view prefix) { return include.starts_with(prefix); });
}

// A quoted include found under engine/src but not as a public header.
bool IsEngineInternal(const fs::path& root, const std::string& include) {
    // A path that also resolves as a public header or from the root is not internal, even if
    // engine/src has a file of the same name.
    return !fs::exists(root / "engine/include" / include) && !fs::exists(root / include) &&
           fs::exists(root / "engine/src" / include);
}

bool IsSource(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".inl";
}

}  // namespace

std::vector<IncludeViolation> FindIncludeViolations(const fs::path& root) {
    // Group 1 is the opening delimiter and group 2 the path. Only blanks may precede the hash, so
    // an include behind // does not match.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<IncludeViolation> found;
    for (const char* layer : {"game", "engine"}) {
        // The directory iterator throws on a missing directory, so a tree with only one of the
        // layers needs this check.
        if (!fs::exists(root / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            // The generic form has forward slashes on every platform, which the prefix tests below
            // rely on.
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            const bool inGame = relative.starts_with("game/");
            const bool publicHeader = relative.starts_with("engine/include/");
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (!std::regex_search(text, match, kInclude)) continue;
                const bool angled = match[1] == "<";
                const std::string include = match[2];
                auto report = [&](std::string rule) {
                    found.push_back({relative, line, include, std::move(rule)});
                };
                // The first rule that matches wins, so an include is reported at most once.
                if ((inGame || publicHeader) && IsPrivateLibrary(include, angled))
                    report(inGame ? "game/ sees engine types only, never Bullet, SDL or GL"
                                  : "a public engine header exposes no private library");
                else if ((inGame || publicHeader) && !angled && IsEngineInternal(root, include))
                    report(inGame ? "game/ includes no engine/src header"
                                  : "a public engine header includes no engine/src header");
                else if (include.starts_with("app/") || (!inGame && include.starts_with("game/")))
                    report(inGame ? "game/ never includes app/"
                                  : "engine/ never includes game/ or app/");
            }
        }
    }
    // Directory order is unspecified; sorting by file, then line, makes the result repeatable. No
    // two entries share both, as a line yields one violation at most.
    std::ranges::sort(found, {},
                      [](const IncludeViolation& v) { return std::pair(v.file, v.line); });
    return found;
}

}  // namespace layers
