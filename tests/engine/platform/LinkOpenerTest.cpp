/*
 * Checks which links may be opened and what happens to them: refused ones are only logged,
 * headless mode logs and records, and otherwise xdg-open is started with the link. The fixture
 * replaces the spawner and the listener with recorders, so no process starts and each test can
 * compare spawned commands, heard links and log lines. A second group checks percent-encoding of
 * query values.
 */
#include "engine/platform/LinkOpener.h"

#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"

namespace engine {
namespace {

class PlatformLinkOpener : public testing::Test {
protected:
    PlatformLinkOpener() {
        // Reads spawnSucceeds_ at the time of the call, so a test can make the start fail after
        // the fixture is built.
        opener_.spawner = [this](const std::vector<std::string>& argv) {
            spawned_.push_back(argv);
            return spawnSucceeds_;
        };
        opener_.onOpen = [this](const std::string& url) { heard_.push_back(url); };
    }

    LinkOpener opener_;
    std::vector<std::vector<std::string>> spawned_;
    std::vector<std::string> heard_;
    bool spawnSucceeds_ = true;
};

TEST_F(PlatformLinkOpener, RefusesWhatIsNotAnAllowedLink) {
    for (const bool headless : {true, false}) {
        opener_.SetHeadless(headless);
        // The list covers unlisted schemes, a missing or empty scheme, schemes that start with a
        // dash or digit, and an otherwise allowed link with a line break in it.
        for (const char* url : {"ftp://example.com/x", "file:///etc/passwd", "javascript:alert(1)",
                                "no scheme at all", "://missing", "-help:x", "1http://x",
                                "https://example.com/\nsecond line", "", "market"}) {
            // A new capture for each link, so an earlier refusal cannot satisfy the check.
            LogCapture log;
            EXPECT_FALSE(opener_.Open(url)) << url;
            EXPECT_TRUE(log.Contains("error: refused to open link: ")) << url;
        }
    }
    EXPECT_TRUE(spawned_.empty());
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(opener_.openedLinks.empty());
}

TEST_F(PlatformLinkOpener, ARefusedLinkIsLoggedOnOneLine) {
    LogCapture log;
    // Control characters must come out as \x and two hex digits; a raw line break would make the
    // rest look like a separate error line.
    EXPECT_FALSE(opener_.Open("https://x/\nerror: forged\x1b[2J\x7f"));
    EXPECT_EQ(log.lines,
              std::vector<std::string>{
                  "error: refused to open link: https://x/\\x0Aerror: forged\\x1B[2J\\x7F"});
}

TEST_F(PlatformLinkOpener, HeadlessOnlyLogsAndRecords) {
    opener_.SetHeadless(true);
    LogCapture log;
    EXPECT_TRUE(opener_.Open("market://details?id=com.example.parcel"));
    // The scheme is matched without regard to case, but the link is logged and recorded as
    // written.
    EXPECT_TRUE(opener_.Open("HTTPS://example.com/store/apps/details?id=com.example.parcel"));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "open link: market://details?id=com.example.parcel",
                  "open link: HTTPS://example.com/store/apps/details?id=com.example.parcel"}));
    EXPECT_EQ(opener_.openedLinks, heard_);
    EXPECT_EQ(heard_.size(), 2u);
    EXPECT_TRUE(spawned_.empty());
}

TEST_F(PlatformLinkOpener, UrlReachesXdgOpenAsOneArgument) {
    opener_.SetHeadless(false);
    const std::string url = "https://example.com/a b;rm -rf ~;$(reboot)`id`|cat&";
    EXPECT_TRUE(opener_.Open(url));
    // Spaces and shell characters stay inside one argument, with no quoting or splitting.
    EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
    EXPECT_EQ(heard_, std::vector<std::string>{url});
    // openedLinks is filled in headless mode only, while the listener hears the link in both.
    EXPECT_TRUE(opener_.openedLinks.empty());
}

TEST_F(PlatformLinkOpener, FailedStartIsLogged) {
    opener_.SetHeadless(false);
    spawnSucceeds_ = false;
    LogCapture log;
    EXPECT_FALSE(opener_.Open("http://example.com"));
    EXPECT_TRUE(log.Contains("error: cannot start xdg-open for link: http://example.com"));
}

TEST_F(PlatformLinkOpener, AllowedSchemesAreConfigurable) {
    opener_.allowedSchemes.erase("http");
    opener_.allowedSchemes.insert("mailto");
    EXPECT_FALSE(opener_.Open("http://example.com"));
    EXPECT_TRUE(opener_.Open("mailto:someone@example.com"));
}

TEST(PlatformUrlEncode, KeepsUnreservedAndEncodesTheRest) {
    struct Case {
        const char* raw;
        const char* encoded;
    };
    // A space becomes %20, not a plus sign, and a literal plus becomes %2B. Encoding goes byte by
    // byte, so one two-byte UTF-8 character gives two escapes.
    for (const Case c : {Case{"com.example.parcel_dash-2~", "com.example.parcel_dash-2~"},
                         Case{"a b&c=d?e#f/g+h%", "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25"},
                         Case{"\xC3\xA9", "%C3%A9"}, Case{"", ""}}) {
        EXPECT_EQ(UrlEncodeQueryValue(c.raw), c.encoded);
    }
}

}  // namespace
}  // namespace engine
