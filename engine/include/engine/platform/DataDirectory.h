#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where saves and the analytics queue live: the --data-dir override, else
// $XDG_DATA_HOME/parcel-dash, else $HOME/.local/share/parcel-dash (the current directory when
// neither is set). Created if missing; on failure the path is still returned and an error logged,
// so the game runs on with its progress kept in memory.
std::filesystem::path ResolveDataDirectory(std::optional<std::string> override);

}  // namespace engine
