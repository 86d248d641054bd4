/*
 * Picks the folder for the game's data, an explicit override first, then the environment, then a
 * path relative to the working directory, and creates it with any missing parents.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Empty counts as unset, as the XDG base directory rules say.
std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path DefaultDataDirectory() {
    if (auto xdg = Environment("XDG_DATA_HOME")) return *xdg / "parcel-dash";
    // With XDG_DATA_HOME unset and HOME=/home/a this gives /home/a/.local/share/parcel-dash.
    if (auto home = Environment("HOME")) return *home / ".local" / "share" / "parcel-dash";
    return std::filesystem::path("parcel-dash");
}
}  // namespace

std::filesystem::path ResolveDataDirectory(std::optional<std::string> override) {
    const std::filesystem::path directory =
        override ? std::filesystem::path(*override) : DefaultDataDirectory();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // A failure is only logged and the path still returned, so the folder may not exist
    // afterwards.
    if (error) {
        Log::Error("cannot create data directory " + directory.string() + ": " + error.message());
    }
    return directory;
}

}  // namespace engine
