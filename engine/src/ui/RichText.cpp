/*
 * Splits text with bold, colour and size tags into runs of one style each. The parser walks the
 * text once and keeps a stack of complete styles: an opening tag pushes a changed copy of the
 * style in force, and a closing tag pops back to the one around it. Whatever is not a valid tag in
 * its place stays in the output as plain text, so no input is refused.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {

namespace {

enum class TagKind { Bold, Color, Size };

// `color` and `size` have a meaning only in an opening tag of their own kind.
struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    float size = 0;
};

// strtof, as float from_chars is missing from the browser toolchain's library;
// the character checks keep out what from_chars would refuse (spaces, a leading
// sign, hex, "inf").
std::optional<float> ParseSize(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string digits(text);
    char* end = nullptr;
    const float value = std::strtof(digits.c_str(), &end);
    // The end check refuses leftovers such as "1e", where strtof stops after the 1. Zero and
    // values that overflow to infinity are refused too.
    if (end != digits.c_str() + digits.size() || !(value > 0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// `body` is what stands between '<' and '>'.
std::optional<Tag> ParseTag(std::string_view body) {
    if (body == "b") return Tag{TagKind::Bold};
    if (body == "/b") return Tag{TagKind::Bold, true};
    if (body == "/color") return Tag{TagKind::Color, true};
    if (body == "/size") return Tag{TagKind::Size, true};
    if (body.starts_with("color=")) {
        if (auto color = ParseHexColor(body.substr(6))) return Tag{TagKind::Color, false, *color};
        return std::nullopt;
    }
    if (body.starts_with("size=")) {
        if (auto size = ParseSize(body.substr(5))) return Tag{TagKind::Size, false, {}, *size};
    }
    return std::nullopt;
}

}  // namespace

// Only the style of baseStyle is used, not its text. Tags left open last to the end of the text,
// and empty runs are not returned.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& baseStyle) {
    std::vector<TextRun> runs;
    // The styles in force, innermost last, each with the tag that opened it.
    std::vector<std::pair<TagKind, TextRun>> stack;
    TextRun current = baseStyle;
    current.text.clear();
    const auto style = [&]() -> const TextRun& {
        return stack.empty() ? baseStyle : stack.back().second;
    };
    const auto flush = [&] {
        if (current.text.empty()) return;
        runs.push_back(current);
        current.text.clear();
    };

    size_t i = 0;
    while (i < markup.size()) {
        const size_t close = markup[i] == '<' ? markup.find('>', i) : std::string_view::npos;
        std::optional<Tag> tag;
        if (close != std::string_view::npos) tag = ParseTag(markup.substr(i + 1, close - i - 1));
        // A closing tag must match the innermost open one. In "<b>x<size=20>y</b>" the "</b>"
        // meets an open size, so it is shown as text and bold stays on.
        if (tag && tag->closing && (stack.empty() || stack.back().first != tag->kind)) tag.reset();
        if (!tag) {
            // Only one character is taken, so a stray '<' does not swallow a real tag behind it:
            // in "a < b <b>c" the first '<' is text and "<b>" is still found.
            current.text += markup[i++];
            continue;
        }
        // The text so far must be stored before the style changes, or it would take on the new
        // style.
        flush();
        if (tag->closing) {
            stack.pop_back();
        } else {
            TextRun next = style();
            next.text.clear();
            if (tag->kind == TagKind::Bold) next.bold = true;
            if (tag->kind == TagKind::Color) next.color = tag->color;
            if (tag->kind == TagKind::Size) next.size = tag->size;
            stack.emplace_back(tag->kind, next);
        }
        const std::string keep = std::move(current.text);
        current = style();
        current.text = keep;
        i = close + 1;
    }
    flush();
    return runs;
}

}  // namespace engine
