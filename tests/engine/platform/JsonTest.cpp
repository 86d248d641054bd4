#include "engine/platform/Json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlatformJson, StockRoundTripsByteForByteInItsOrder) {
    for (const char* text : {R"({"Magnet":7,"Shakes":7})", R"({"Shakes":6,"None":0,"Magnet":7})"}) {
        std::string error;
        const auto parsed = ParseJsonObject(text, &error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(ToCompactJson(*parsed), text);
    }
}

TEST(PlatformJson, WhiteSpaceIsDroppedOnWrite) {
    const auto parsed = ParseJsonObject("{ \"Magnet\" : 6,\n  \"Shakes\" : 7 }\n", nullptr);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(ToCompactJson(*parsed), R"({"Magnet":6,"Shakes":7})");
}

TEST(PlatformJson, NullIsAValueNotAnError) {
    std::string error;
    const auto parsed = ParseJsonObject("null", &error);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->is_null());
    EXPECT_EQ(error, "");
}

TEST(PlatformJson, MalformedTextNamesLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    for (const Case c :
         {Case{R"({"Magnet":})", "line 1, column 11"},
          Case{"{\n  \"Magnet\": 7,\n  \"Shakes\" 7\n}", "line 3, column 12"},
          Case{R"({"Magnet":7)", "line 1, column 12"},
          Case{R"({"Magnet":7} trailing)", "line 1, column 16"}, Case{"", "line 1"}}) {
        std::string error;
        EXPECT_FALSE(ParseJsonObject(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
    EXPECT_FALSE(ParseJsonObject("{", nullptr));
}

TEST(PlatformJson, InvalidUtf8IsReplacedNotThrown) {
    nlohmann::ordered_json value = {{"name", std::string("bad \xff byte")}};
    EXPECT_EQ(ToCompactJson(value), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
}  // namespace engine
