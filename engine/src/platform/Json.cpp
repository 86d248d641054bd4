#include "engine/platform/Json.h"

#include <algorithm>

namespace engine {
namespace {
// "line L, column C: reason", where L and C (both from 1) name the character the reader stopped
// at. nlohmann's own column reads 0 when it stopped on a line break, so it is worked out here.
std::string DescribeParseError(std::string_view text, const nlohmann::json::parse_error& e) {
    const std::string_view what = e.what();  // "[json.exception...] parse error at ...: reason"
    const size_t reasonStart = what.find(": ");
    const std::string_view reason =
        reasonStart == std::string_view::npos ? what : what.substr(reasonStart + 2);
    const std::string_view before =
        text.substr(0, std::min<size_t>(e.byte ? e.byte - 1 : 0, text.size()));
    const size_t lineStart = before.rfind('\n') + 1;  // npos + 1 == 0: the first line
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const size_t column = before.size() - lineStart + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           std::string(reason);
}
}  // namespace

std::optional<nlohmann::ordered_json> ParseJsonObject(std::string_view text, std::string* error) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = DescribeParseError(text, e);
        return std::nullopt;
    }
}

std::string ToCompactJson(const nlohmann::ordered_json& value) {
    // Replace rather than throw on text that is not UTF-8: a save must never abort.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
