#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where a system font file is: the usual font folders first, then a search
// below /usr/share/fonts. Empty when the font is not installed.
std::optional<std::filesystem::path> FindFontFile(std::string_view fileName);

}  // namespace engine
