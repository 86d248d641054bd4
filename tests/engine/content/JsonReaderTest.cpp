/*
 * Checks the JSON reading helpers at two levels. The free functions convert a single value and
 * return a Result whose error names the offending value; JsonReader adds the file and the place,
 * and collects the problems so that reading can go on after the first one.
 */
#include "engine/content/JsonReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// Every reader of outside JSON goes through these checks: one wording, the value named.
TEST(JsonReader, ValuesAreCheckedAgainstTheTypeTheyGoInto) {
    // Pairs a JSON text with the reader to run on it and the exact error expected.
    struct Case {
        const char* text;
        std::function<Result<>(const Json&)> read;
        const char* error;  // empty: accepted
    };
    // These wrappers give the readers one signature, so a single table can hold them all. The
    // converted value is dropped; only the Result is compared.
    const auto asInt = [](const Json& value) {
        int out = 0;
        return ReadJsonValue(value, out);
    };
    const auto asFloat = [](const Json& value) {
        float out = 0;
        return ReadJsonValue(value, out);
    };
    const auto asSeconds = [](const Json& value) {
        double out = 0;
        // Both bounds belong to the range: 60 is accepted below and 60.5 is refused.
        return ReadJsonNumber(value, out, 0.0, 60.0);
    };
    const auto asName = [](const Json& value) {
        std::string out;
        return ReadJsonName(value, {"touch", "pointer"}, out);
    };
    // The integer cases sit on the limits of int and one past the upper one. For floats, 3.4e38
    // fits below the maximum of about 3.4028e38 and -3.5e38 falls outside. The long name is quoted
    // in escaped form, so its control character never appears raw, and is cut after 40 characters,
    // counting the opening quote, before "..." is added.
    for (const Case& c : {
             Case{"2147483647", asInt, ""},
             Case{"-2147483648", asInt, ""},
             Case{"2147483648", asInt,
                  "integer 2147483648 is out of range (-2147483648 to 2147483647)"},
             Case{"18446744073709551615", asInt,
                  "integer 18446744073709551615 is out of range (-2147483648 to 2147483647)"},
             Case{"1.5", asInt, "expected an integer, got a number 1.5"},
             Case{"3.4e38", asFloat, ""},
             Case{"-3.5e38", asFloat,
                  "number -3.5e+38 is out of range (-3.4028234663852886e+38 to "
                  "3.4028234663852886e+38)"},
             Case{"null", asFloat, "expected a number, got null"},
             Case{"60", asSeconds, ""},
             Case{"60.5", asSeconds, "number 60.5 is out of range (0 to 60)"},
             Case{"\"pen\"", asName, "unknown value \"pen\" (expected touch | pointer)"},
             Case{"\"line\\nbreak \\u001b[2J and a long tail after it\"", asName,
                  "unknown value \"line\\nbreak \\u001b[2J and a long tail a... (expected "
                  "touch | pointer)"},
             Case{"[[[[1]]]]", asName, "expected one of touch | pointer, got an array [[[[1]]]]"},
         }) {
        const Result<> read = c.read(Json::parse(c.text));
        EXPECT_EQ(read.Ok(), *c.error == '\0') << c.text;
        // For an accepted value this also requires the error text to be empty.
        EXPECT_EQ(read.Error(), c.error) << c.text;
    }
}

TEST(JsonReader, RecordsEachProblemWithTheFileAndThePlace) {
    JsonReader reader("input/Pad.json");
    const Json document = Json::parse(R"({"maps": [{"name": 7, "mode": "x"}]})");
    const Json& map = document["maps"][0];
    // Gives "maps[0]", the prefix to which the reader appends ".mode", ".name" and ".id" in the
    // messages below.
    const std::string place = JsonPlace("maps", 0);
    std::string name;
    // Just "name" is allowed here, so "mode" is the unknown field.
    EXPECT_FALSE(reader.Only(map, place, {"name"}));
    // The last argument makes the field required. Here the field is present with the wrong type;
    // in the next call it is absent.
    EXPECT_FALSE(reader.Field(map, place, "name", name, true));
    EXPECT_FALSE(reader.Field(map, place, "id", name, true));
    EXPECT_TRUE(reader.Field(map, place, "groups", name));  // optional and absent
    std::vector<std::string> lines;
    for (const ContentError& error : reader.Errors()) lines.push_back(error.ToString());
    // Errors stand in the order of the calls, and the optional field adds none, so four calls
    // leave three lines.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "input/Pad.json: field 'maps[0].mode': unknown field",
                         "input/Pad.json: field 'maps[0].name': expected a string, got an "
                         "integer 7",
                         "input/Pad.json: field 'maps[0].id': missing field"}));
    EXPECT_EQ(reader.FirstError(), lines.front());
}

}  // namespace
}  // namespace engine
