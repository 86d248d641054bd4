#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Any well-formed JSON text, "null" included: the caller decides which shapes it accepts. On
// malformed text returns nullopt and, when error is given, a message with line and column.
std::optional<nlohmann::ordered_json> ParseJsonObject(std::string_view text, std::string* error);

// No white space, members in their stored order: the form saves are compared in.
std::string ToCompactJson(const nlohmann::ordered_json& value);

}  // namespace engine
