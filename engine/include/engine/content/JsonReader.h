#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/EnumNames.h"
#include "engine/core/Result.h"

namespace engine {

using Json = nlohmann::json;

// The checks every reader of outside JSON makes of one value, with one wording: each fails with
// what is wrong with the value, naming it, and writes out only when the value fits. Numbers are
// checked against the range of the type they go into (an int, a float), never cast blindly.
std::string JsonKindName(const Json& value);  // "a string", "an integer", ...
// A short form of the value for messages: at most 40 characters, control characters escaped.
std::string JsonValueText(const Json& value);
// "expected <what>, got <kind> <value>"
std::string JsonExpected(std::string_view what, const Json& value);
Result<> ReadJsonValue(const Json& value, bool& out);
Result<> ReadJsonValue(const Json& value, std::string& out);
Result<> ReadJsonValue(const Json& value, int& out);
Result<> ReadJsonValue(const Json& value, float& out);
// A finite number in [min, max].
Result<> ReadJsonNumber(const Json& value, double& out,
                        double min = std::numeric_limits<double>::lowest(),
                        double max = std::numeric_limits<double>::max());
// [x, y] or [x, y, z]: `count` finite floats.
Result<> ReadJsonFloats(const Json& value, float* out, size_t count);
// An enum authored by name.
template <NamedEnum E>
std::string JsonEnumNames() {
    std::string names;
    for (const auto& [value, name] : EnumNames<E>::Values())
        names += (names.empty() ? "" : " | ") + std::string(name);
    return "one of " + names;
}
template <NamedEnum E>
Result<> ReadJsonValue(const Json& value, E& out) {
    if (!value.is_string()) return Fail(JsonExpected(JsonEnumNames<E>(), value));
    for (const auto& [candidate, name] : EnumNames<E>::Values())
        if (value.get_ref<const std::string&>() == name) {
            out = candidate;
            return {};
        }
    return Fail("unknown value " + JsonValueText(value) + " (expected " + JsonEnumNames<E>() + ")");
}
// One of the names, as written.
Result<> ReadJsonName(const Json& value, std::initializer_list<std::string_view> names,
                      std::string& out);

// "maps[0].actions" + "kind": where a value sits in its document.
std::string JsonPlace(std::string_view parent, std::string_view key);
std::string JsonPlace(std::string_view parent, size_t index);

// The one reader of JSON documents from outside (content files, input action sets, animator
// controllers, play scripts): it walks a document that ParseJson accepted and records every
// problem as a ContentError naming the file and the place ("maps[0].actions[1].kind" in its
// field) with the wording of the checks above. The reading methods return false when the value
// does not fit, so a reader can stop or go on as its format needs.
class JsonReader {
public:
    // The file as errors name it; empty where the caller puts the name in front itself.
    explicit JsonReader(std::string file) : file_(std::move(file)) {}

    bool Failed() const { return !errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    // The first problem as one line, or empty.
    std::string FirstError() const { return errors_.empty() ? "" : errors_.front().ToString(); }
    // Records a problem at a place; an empty place is the document itself.
    bool Fail(const std::string& place, std::string message);

    // The value must be an object (an array): its members are then read with the calls below.
    bool Object(const Json& value, const std::string& place);
    bool Array(const Json& value, const std::string& place);
    // Records "unknown field" for each member not among the known ones.
    bool Only(const Json& object, const std::string& place,
              std::initializer_list<std::string_view> known) {
        return Only(object, place, std::vector<std::string_view>(known));
    }
    bool Only(const Json& object, const std::string& place,
              const std::vector<std::string_view>& known);
    // The member, or null; a required one that is missing is recorded as such.
    const Json* Member(const Json& object, const std::string& place, std::string_view key,
                       bool required = false);

    // A member read into out, when present; false when it does not fit, or is required and
    // missing.
    template <class T>
    bool Field(const Json& object, const std::string& place, std::string_view key, T& out,
               bool required = false) {
        const Json* member = Member(object, place, key, required);
        if (!member) return !required;
        return Check(JsonPlace(place, key), ReadJsonValue(*member, out));
    }
    bool Number(const Json& object, const std::string& place, std::string_view key, double& out,
                double min, double max, bool required = false);

    // Records the failure of one of the checks above at the place.
    bool Check(const std::string& place, const Result<>& check);

private:
    std::string file_;
    std::vector<ContentError> errors_;
};

}  // namespace engine
