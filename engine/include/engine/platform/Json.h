#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Outside JSON text (content, play scripts, saves) is refused before anything walks it when it
// nests deeper than this: formatting or copying such a value recurses once per level.
inline constexpr int kMaxJsonDepth = 256;
// Files larger than this are refused unread: no content file or script comes near it, and
// reading a huge one would take gigabytes of memory.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 16u << 20;

// Any well-formed JSON text, "null" included: the caller decides which shapes it accepts. On
// malformed text, nesting deeper than kMaxJsonDepth or a number beyond the range of a double,
// fails with "line L, column C: reason".
template <class J = nlohmann::json>
Result<J> ParseJson(std::string_view text);

// ParseJson on a file's text; "cannot be read" or "is larger than 16 MB" before parsing.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);
// The whole text of a file of outside data, under the same size limit.
Result<std::string> ReadTextFile(const std::filesystem::path& file);

// No white space, members in their stored order: the form saves are compared in.
std::string ToCompactJson(const nlohmann::ordered_json& value);

}  // namespace engine
