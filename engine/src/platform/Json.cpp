#include "engine/platform/Json.h"

#include <algorithm>
#include <type_traits>

#include "engine/platform/OutsideFile.h"

namespace engine {
namespace {
// "line L, column C: reason", where L and C (both from 1) name the character at byte `offset`.
std::string DescribeAt(std::string_view text, size_t offset, std::string_view reason) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const size_t lineStart = before.rfind('\n') + 1;  // npos + 1 == 0: the first line
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const size_t column = before.size() - lineStart + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           std::string(reason);
}

// nlohmann's messages read "[json.exception.x.N] parse error at line 1, column 2: reason"; the
// position is given separately, so only the reason is kept.
std::string_view ReasonOf(std::string_view what) {
    if (const size_t tag = what.find("] "); tag != std::string_view::npos)
        what.remove_prefix(tag + 2);
    if (what.starts_with("parse error"))
        if (const size_t colon = what.find(": "); colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
    return what;
}

// The byte at which arrays and objects first nest deeper than kMaxJsonDepth, if they do.
std::optional<size_t> FindTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The document builder, stopped at the first error with its position instead of throwing:
// nlohmann reports a number beyond double range as out_of_range, which no caller expects.
template <class J>
struct PositionedSax : nlohmann::detail::json_sax_dom_parser<J> {
    using nlohmann::detail::json_sax_dom_parser<J>::json_sax_dom_parser;
    size_t errorOffset = 0;
    std::string reason;

    // A syntax error names the character the reader stopped at; a number out of range, its start.
    template <class Exception>
    bool parse_error(size_t position, const std::string& token, const Exception& ex) {
        const size_t back = std::is_same_v<Exception, nlohmann::detail::out_of_range>
                                ? std::min(token.size(), position)
                                : std::min<size_t>(1, position);
        errorOffset = position - back;
        reason = ReasonOf(ex.what());
        return false;
    }
};
}  // namespace

template <class J>
Result<J> ParseJson(std::string_view text) {
    if (const std::optional<size_t> deep = FindTooDeep(text))
        return Fail(DescribeAt(text, *deep,
                               "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"));
    J document;
    PositionedSax<J> sax(document, false);
    if (!J::sax_parse(text, &sax)) return Fail(DescribeAt(text, sax.errorOffset, sax.reason));
    return document;
}

template Result<nlohmann::json> ParseJson(std::string_view);
template Result<nlohmann::ordered_json> ParseJson(std::string_view);

Result<std::string> ReadTextFile(const std::filesystem::path& file) {
    return ReadOutsideFile(file, kMaxJsonFileBytes);
}

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    Result<std::string> text = ReadTextFile(file);
    if (!text) return Fail(text.Error());
    return ParseJson(*text);
}

std::string ToCompactJson(const nlohmann::ordered_json& value) {
    // Replace rather than throw on text that is not UTF-8: a save must never abort.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
