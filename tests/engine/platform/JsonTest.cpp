/*
 * Checks the parser and compact writer for JSON: key order survives a round trip, bad text yields
 * no value but an error with its position, and invalid UTF-8 does not stop writing. Success is
 * told by the returned optional, since a parsed null is a value too.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlatformJson, StockRoundTripsByteForByteInItsOrder) {
    // The two texts order their keys differently, so a value type that sorts keys would fail on at
    // least one of them.
    for (const char* text : {R"({"Magnet":7,"Shakes":7})", R"({"Shakes":6,"None":0,"Magnet":7})"}) {
        std::string error;
        const auto parsed = ParseJson<nlohmann::ordered_json>(text, error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(ToCompactJson(*parsed), text);
    }
}

TEST(PlatformJson, WhiteSpaceIsDroppedOnWrite) {
    std::string error;
    const auto parsed =
        ParseJson<nlohmann::ordered_json>("{ \"Magnet\" : 6,\n  \"Shakes\" : 7 }\n", error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(ToCompactJson(*parsed), R"({"Magnet":6,"Shakes":7})");
}

TEST(PlatformJson, NullIsAValueNotAnError) {
    std::string error;
    const auto parsed = ParseJson("null", error);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->is_null());
    EXPECT_EQ(error, "");
}

TEST(PlatformJson, MalformedTextNamesLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Columns count from 1 and point at the character that could not be read. In the first text
    // the closing brace is the 11th character; a text that ends too early reports one past its
    // end, 12 for 11 characters. "trailing" starts at column 14 like "true" and fails at its third
    // letter, column 16.
    for (const Case c :
         {Case{R"({"Magnet":})", "line 1, column 11"},
          Case{"{\n  \"Magnet\": 7,\n  \"Shakes\" 7\n}", "line 3, column 12"},
          Case{R"({"Magnet":7)", "line 1, column 12"},
          Case{R"({"Magnet":7} trailing)", "line 1, column 16"}, Case{"", "line 1"}}) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

// Each of these aborted or crashed a reader: a number beyond double range threw out_of_range,
// and formatting or copying a deeply nested value overflowed the stack.
TEST(PlatformJson, RefusesNumbersBeyondDoubleAndDeepNesting) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The object is level 1 and its opening part takes 9 characters, so the 256th bracket opens
    // level 257 at column 9 + 256 = 265.
    const std::string deep =
        "{\"layer\":" + std::string(60000, '[') + std::string(60000, ']') + "}";
    for (const Case& c :
         {Case{"2e308", "line 1, column 1: number overflow parsing '2e308'"},
          Case{R"({"Magnet":2E606})", "line 1, column 11: number overflow parsing '2E606'"},
          Case{"[1e383", "line 1, column 2: number overflow parsing '1e383'"},
          Case{"{\n \"a\": -8e807}", "line 2, column 7: number overflow parsing '-8e807'"},
          Case{deep, "line 1, column 265: nested deeper than 256 levels"},
          Case{"[\"[[[[\"]", ""}}) {
        std::string error;
        const bool parsed = ParseJson(c.text, error).has_value();
        // Only the case with an empty error may parse: its brackets are inside a string and do not
        // count as nesting. The printed text is cut because the deep one has over 120000
        // characters.
        EXPECT_EQ(parsed, c.error.empty()) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // Exactly 256 levels are still accepted.
    EXPECT_TRUE(ParseJson(std::string(256, '[') + std::string(256, ']'), error)) << error;
}

TEST(PlatformJson, InvalidUtf8IsReplacedNotThrown) {
    nlohmann::ordered_json value = {{"name", std::string("bad \xff byte")}};
    EXPECT_EQ(ToCompactJson(value), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
}  // namespace engine
