#include <gtest/gtest.h>

#include <algorithm>

#include "app/ContentValidator.h"

namespace app {
namespace {

TEST(ContentValidator, TheShippedContentHasNoErrors) {
    const ValidationReport report = ValidateContent(PD_CONTENT_DIR);
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_GE(report.scenesChecked, 3u);  // the levels and the UI
    EXPECT_GT(report.templatesChecked, 0u);
}

TEST(ContentValidator, ListsEveryBrokenFileAndKeepsGoing) {
    const ValidationReport report = ValidateContent(PD_FIXTURES_DIR "/content");
    for (const char* file :
         {"BrokenDangling.json", "BrokenMalformed.json", "BrokenUnknownType.json",
          "BrokenWrongType.json", "BrokenMissingTemplate.json"})
        EXPECT_TRUE(std::any_of(
            report.errors.begin(), report.errors.end(),
            [&](const std::string& error) { return error.find(file) != std::string::npos; }))
            << file;
    EXPECT_FALSE(std::any_of(
        report.errors.begin(), report.errors.end(),
        [](const std::string& error) { return error.find("Main.json") != std::string::npos; }));
}

}  // namespace
}  // namespace app
