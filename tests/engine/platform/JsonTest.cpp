/*
 * Parses JSON text and writes it back, checking that key order survives, that errors name a line
 * and column, and that hostile input gives an error instead of an exception or a crash. A result
 * is true when parsing succeeded and otherwise carries the message.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlatformJson, StockRoundTripsByteForByteInItsOrder) {
    // The second text is not in alphabetical order, so a JSON type that sorts its keys, as plain
    // nlohmann::json does, would fail here.
    for (const char* text : {R"({"Magnet":7,"Shakes":7})", R"({"Shakes":6,"None":0,"Magnet":7})"}) {
        const auto parsed = ParseJson<nlohmann::ordered_json>(text);
        ASSERT_TRUE(parsed) << parsed.Error();
        EXPECT_EQ(ToCompactJson(*parsed), text);
    }
}

TEST(PlatformJson, WhiteSpaceIsDroppedOnWrite) {
    const auto parsed =
        ParseJson<nlohmann::ordered_json>("{ \"Magnet\" : 6,\n  \"Shakes\" : 7 }\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(ToCompactJson(*parsed), R"({"Magnet":6,"Shakes":7})");
}

// A result's truth tells whether parsing worked, not what the value is.
TEST(PlatformJson, NullIsAValueNotAnError) {
    const auto parsed = ParseJson("null");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->is_null());
    EXPECT_EQ(parsed.Error(), "");
}

TEST(PlatformJson, MalformedTextNamesLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Columns count from 1 and point to where parsing failed. A text that ends too early gives one
    // past its end: 11 characters, column 12. In the trailing text the parser reads "tr" as the
    // start of true and fails at the "a", column 16.
    for (const Case c :
         {Case{R"({"Magnet":})", "line 1, column 11"},
          Case{"{\n  \"Magnet\": 7,\n  \"Shakes\" 7\n}", "line 3, column 12"},
          Case{R"({"Magnet":7)", "line 1, column 12"},
          Case{R"({"Magnet":7} trailing)", "line 1, column 16"}, Case{"", "line 1"}}) {
        const auto parsed = ParseJson(c.text);
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.Error().find(c.where), std::string::npos)
            << c.text << " -> " << parsed.Error();
        EXPECT_EQ(parsed.Error().find("json.exception"), std::string::npos) << parsed.Error();
    }
}

// Each of these aborted or crashed a reader: a number beyond double range threw out_of_range,
// and formatting or copying a deeply nested value overflowed the stack.
TEST(PlatformJson, RefusesNumbersBeyondDoubleAndDeepNesting) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The key part takes 9 characters and the object is level 1, so the 256th bracket opens level
    // 257, at column 9 + 256 = 265. The last case below shows that brackets inside a string do not
    // count.
    const std::string deep =
        "{\"layer\":" + std::string(60000, '[') + std::string(60000, ']') + "}";
    for (const Case& c :
         {Case{"2e308", "line 1, column 1: number overflow parsing '2e308'"},
          Case{R"({"Magnet":2E606})", "line 1, column 11: number overflow parsing '2E606'"},
          Case{"[1e383", "line 1, column 2: number overflow parsing '1e383'"},
          Case{"{\n \"a\": -8e807}", "line 2, column 7: number overflow parsing '-8e807'"},
          Case{deep, "line 1, column 265: nested deeper than 256 levels"},
          Case{"[\"[[[[\"]", ""}}) {
        const auto parsed = ParseJson(c.text);
        EXPECT_EQ(parsed.Ok(), c.error.empty()) << c.text.substr(0, 40);
        EXPECT_EQ(parsed.Error(), c.error);
    }
    // Exactly at the limit, which is still allowed.
    const auto deepest = ParseJson(std::string(256, '[') + std::string(256, ']'));
    EXPECT_TRUE(deepest) << deepest.Error();
}

TEST(PlatformJson, InvalidUtf8IsReplacedNotThrown) {
    // The byte 0xff cannot occur in UTF-8. It is written as U+FFFD, the three bytes EF BF BD.
    nlohmann::ordered_json value = {{"name", std::string("bad \xff byte")}};
    EXPECT_EQ(ToCompactJson(value), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
}  // namespace engine
