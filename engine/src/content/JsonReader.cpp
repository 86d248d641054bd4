/*
 * Checks and reads parsed JSON, turning mismatches into messages that name what was expected and
 * what was found. The free functions return a Result and know nothing of where a value sits;
 * JsonReader adds the file and place and collects the errors. Its methods signal a recorded
 * problem by false or null, so a caller can go on and report several in one run. JsonPlace builds
 * the places in a form like settings.items[2].
 */
#include "engine/content/JsonReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

std::string JsonValueText(const Json& value) {
    // ParseJson caps the depth, so formatting cannot recurse far; dump escapes control
    // characters and replaces bytes that are not UTF-8.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr size_t kLimit = 40;
    if (text.size() > kLimit) {
        // text[cut] is the first byte left out. While it is a UTF-8 continuation byte, the cut
        // would split a character, so it moves back: a two-byte character at 39 and 40 is dropped
        // whole and 39 bytes stay.
        size_t cut = kLimit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

std::string JsonExpected(std::string_view what, const Json& value) {
    std::string message = "expected " + std::string(what) + ", got " + JsonKindName(value);
    if (!value.is_null()) message += " " + JsonValueText(value);
    return message;
}

Result<> ReadJsonValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return Fail(JsonExpected("a bool", value));
    out = value.get<bool>();
    return {};
}

Result<> ReadJsonValue(const Json& value, std::string& out) {
    if (!value.is_string()) return Fail(JsonExpected("a string", value));
    out = value.get<std::string>();
    return {};
}

Result<> ReadJsonValue(const Json& value, int& out) {
    // A number written with a fraction is refused even when whole: 2.0 parses as a float.
    if (!value.is_number_integer()) return Fail(JsonExpected("an integer", value));
    // An unsigned value above the signed range reads as negative through get<long long>.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<unsigned long long>() <= unsigned(std::numeric_limits<int>::max())
            : value.get<long long>() >= std::numeric_limits<int>::min() &&
                  value.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits)
        return Fail("integer " + JsonValueText(value) + " is out of range (" +
                    std::to_string(std::numeric_limits<int>::min()) + " to " +
                    std::to_string(std::numeric_limits<int>::max()) + ")");
    out = value.get<int>();
    return {};
}

Result<> ReadJsonValue(const Json& value, float& out) {
    double number = 0;
    // The bounds are tested in double before the cast, as casting a value beyond float's range is
    // undefined: 1e39 fails here.
    Result<> read = ReadJsonNumber(value, number, -std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::max());
    if (read) out = float(number);
    return read;
}

namespace {
// Whole bounds read as integers: "0 or more", not "0.0 or more".
std::string NumberText(double number) {
    // Large values keep the JSON form, since float's maximum would overflow long long. 0 gives "0"
    // and 0.5 gives "0.5".
    if (number == std::trunc(number) && std::fabs(number) < 1e15)
        return std::to_string((long long)number);
    return Json(number).dump();
}
}  // namespace

Result<> ReadJsonNumber(const Json& value, double& out, double min, double max) {
    if (!value.is_number()) return Fail(JsonExpected("a number", value));
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        std::string range;
        // A max at double's own limit is no real bound, so it is left out of the message: min 0
        // with that max reads "0 or more".
        if (min == std::numeric_limits<double>::lowest() &&
            max == std::numeric_limits<double>::max())
            range = "finite";
        else if (max == std::numeric_limits<double>::max())
            range = NumberText(min) + " or more";
        else
            range = NumberText(min) + " to " + NumberText(max);
        return Fail("number " + JsonValueText(value) + " is out of range (" + range + ")");
    }
    out = number;
    return {};
}

// On failure, entries before the bad one are already written to out, which must have room for
// count floats.
Result<> ReadJsonFloats(const Json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count)
        return Fail(JsonExpected("an array of " + std::to_string(count) + " numbers", value));
    for (size_t i = 0; i < count; ++i)
        if (Result<> read = ReadJsonValue(value[i], out[i]); !read)
            return Fail("entry " + std::to_string(i) + ": " + read.Error());
    return {};
}

Result<> ReadJsonName(const Json& value, std::initializer_list<std::string_view> names,
                      std::string& out) {
    // Joined up front because both failures quote it, in a form like "easy | hard".
    std::string expected;
    for (std::string_view name : names)
        expected += (expected.empty() ? "" : " | ") + std::string(name);
    if (!value.is_string()) return Fail(JsonExpected("one of " + expected, value));
    const std::string& text = value.get_ref<const std::string&>();
    if (std::find(names.begin(), names.end(), text) == names.end())
        return Fail("unknown value " + JsonValueText(value) + " (expected " + expected + ")");
    out = text;
    return {};
}

std::string JsonPlace(std::string_view parent, std::string_view key) {
    return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
}

std::string JsonPlace(std::string_view parent, size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

// Returns false so that callers can write a test || Fail(...) and return the outcome.
bool JsonReader::Fail(const std::string& place, std::string message) {
    errors_.push_back({file_, "", "", place, std::move(message)});
    return false;
}

bool JsonReader::Check(const std::string& place, const Result<>& check) {
    return check.Ok() || Fail(place, check.Error());
}

bool JsonReader::Object(const Json& value, const std::string& place) {
    return value.is_object() || Fail(place, JsonExpected("an object", value));
}

bool JsonReader::Array(const Json& value, const std::string& place) {
    return value.is_array() || Fail(place, JsonExpected("an array", value));
}

// Goes through all keys without stopping at the first unknown one. Needs a JSON object: on an
// array, items() gives indexes as keys, and those would be reported as unknown fields.
bool JsonReader::Only(const Json& object, const std::string& place,
                      const std::vector<std::string_view>& known) {
    bool ok = true;
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            ok = Fail(JsonPlace(place, key), "unknown field");
    return ok;
}

// The pointer refers into object and is good only while that object lives unchanged. Null means
// absent; a member holding JSON null is still returned.
const Json* JsonReader::Member(const Json& object, const std::string& place, std::string_view key,
                               bool required) {
    const auto it = object.find(key);
    if (it != object.end()) return &*it;
    if (required) Fail(JsonPlace(place, key), "missing field");
    return nullptr;
}

// An absent optional number counts as success and leaves out at the value the caller put there; a
// required one has its error recorded by Member.
bool JsonReader::Number(const Json& object, const std::string& place, std::string_view key,
                        double& out, double min, double max, bool required) {
    const Json* member = Member(object, place, key, required);
    if (!member) return !required;
    return Check(JsonPlace(place, key), ReadJsonNumber(*member, out, min, max));
}

}  // namespace engine
