/*
 * Finds the first member name that occurs twice within one JSON object, streaming the text through
 * nlohmann's SAX interface. Opening an object pushes a set of names, closing it pops the set, and
 * a repeat stops the parse.
 */
#include "engine/platform/RepeatedKeys.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Json.h"

namespace engine {
namespace {
// Walks the text without building it: one set of member names per open object.
struct KeyWalker : nlohmann::json_sax<nlohmann::json> {
    std::vector<std::set<std::string>> objects;
    std::optional<std::string> repeat;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        objects.emplace_back();
        return true;
    }
    bool end_object() override {
        objects.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool key(string_t& name) override {
        // Names clash only within one object: {"a":{"a":1}} passes because the inner name goes
        // into its own set, while {"a":1,"a":2} stops at the second name.
        if (objects.empty() || objects.back().insert(name).second) return true;
        repeat = "'" + name + "' is repeated";
        return false;  // the first repeat is enough
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};
}  // namespace

std::optional<std::string> FindRepeatedKey(std::string_view text) {
    if (text.size() > kMaxJsonFileBytes) return std::nullopt;
    KeyWalker walker;
    // The result is ignored because false means either a repeat or broken text; only `repeat`
    // tells them apart.
    nlohmann::json::sax_parse(text, &walker);
    return walker.repeat;
}

}  // namespace engine
