/*
 * Checks the reading of a recorded sitting, a text file with one JSON object per line, and the
 * conversion of single input events. The file tests write a small recording into a temporary
 * folder, hand it to ReadRecording and look either at the exact error or at the frames, digests
 * and line numbers that come back. The event tests need no file: they send events through text and
 * through SDL events and compare what returns, then check which SDL events are turned down. The
 * tests share only constant header text, so they can run in whatever order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/replay/Recording.h"
#include "tests/CaseName.h"
#include "tests/engine/platform/TempDirectory.h"

namespace app {
namespace {

using Kind = RecordedEvent::Kind;

// The two literals join into a single line with no line break of its own. Cases below depend on
// its values: the 540x960 window is quoted in their messages, and the save's single key is counted
// when a good file is read.
const char* const kHeader =
    R"({"recording":1,"build":"b","platform":"desktop","content":"c","seed":1,)"
    R"("options":{"pauseOnFocusLoss":true,"window":[540,960],"level":""},"save":{"a":1}})";

struct BadRecording {
    // Also names the case in the test output, through NamedBy below.
    const char* about;
    // The whole file, header included, so a case can spoil the header as well.
    std::string text;
    const char* error;  // after "<file>:"
};

class BadRecordings : public ::testing::TestWithParam<BadRecording> {};

TEST_P(BadRecordings, AreRefusedNamingTheFileAndLine) {
    engine::test::TempDirectory folder;
    const std::string file = (folder / "sitting.jsonl").string();
    engine::test::WriteFile(file, GetParam().text);
    const engine::Result<Recording> read = ReadRecording(file);
    ASSERT_FALSE(read);
    // The whole message is compared, so rewording an error in the reader means changing the case
    // here too.
    EXPECT_EQ(read.Error(), file + ":" + GetParam().error);
}

const std::string kHead = std::string(kHeader) + "\n";

// Some cases also fix the order of the checks. The file of format 2 has no seed either, yet the
// version is what gets reported. In the shrinking window, the size event comes first in the same
// frame, so x 250 is judged against a width of 100, not 540. Mouse positions are pixels, while a
// finger's are fractions of the window, which puts 1.5 outside. The safe area's top 600 and bottom
// 400 add up to 1000, more than the height of 960.
INSTANTIATE_TEST_SUITE_P(
    Recording, BadRecordings,
    ::testing::Values(
        BadRecording{"cut short", kHead + "{\"dt\":0.016}\n{\"in\":[[\"md\",1",
                     "3: not a whole JSON line (cut short or edited?)"},
        BadRecording{"a play script", "{\"steps\":[]}\n",
                     "1: not a recording: its first line has no \"recording\" version"},
        BadRecording{"from a newer build", R"({"recording":2,"build":"b"})",
                     "1: recording format 2 is newer than this build reads (up to 1)"},
        BadRecording{"a header without its seed",
                     R"({"recording":1,"build":"b","platform":"p","content":"c"})",
                     "1: header: field 'seed': missing field"},
        BadRecording{"a header whose window is a word",
                     R"({"recording":1,"build":"b","platform":"p","content":"c","seed":1,)"
                     R"("options":{"pauseOnFocusLoss":true,"window":"big"}})",
                     "1: header: field 'options.window': expected [width, height], got a string "
                     "\"big\""},
        BadRecording{"a mouse off the window", kHead + R"({"in":[["md",5000,10]],"dt":0.016})",
                     "2: input event [\"md\",5000,10] is off the 540x960 window"},
        BadRecording{"a finger off the window", kHead + R"({"in":[["fd",3,1.5,0.5]],"dt":0.016})",
                     "2: input event [\"fd\",3,1.5,0.5] is off the 540x960 window"},
        BadRecording{"off the window once it shrank",
                     kHead + R"({"in":[["size",100,100],["mm",250,10]],"dt":0.016})",
                     "2: input event [\"mm\",250,10] is off the 100x100 window"},
        BadRecording{"a stick past its range", kHead + R"({"in":[["pad",0,1.5,0,0]],"dt":0.016})",
                     "2: input event [\"pad\",0,1.5,0,0] is beyond a stick's range"},
        BadRecording{"a safe area past the window",
                     kHead + R"({"in":[["safe",600,0,400,0]],"dt":0.016})",
                     "2: input event [\"safe\",600,0,400,0] is no safe area of the 540x960 window"},
        BadRecording{"a safe area of fractions",
                     kHead + R"({"in":[["safe",4.5,0,0,0]],"dt":0.016})",
                     "2: input event [\"safe\",4.5,0,0,0]: 'safe' needs four whole numbers (top, "
                     "right, bottom, left)"},
        BadRecording{"an unknown input", kHead + R"({"in":[["jump"]],"dt":0.016})",
                     "2: unknown input event 'jump'"},
        BadRecording{"a key the game has not", kHead + R"({"in":[["key","F1"]],"dt":0.016})",
                     "2: input event [\"key\",\"F1\"]: 'key' needs Escape, Space or Return"},
        BadRecording{"a frame without time", kHead + R"({"dt":0})",
                     "2: 'dt' must be a time step of seconds in (0, 1]"},
        BadRecording{"a digest of no frame", kHead + R"({"digest":"0123456789abcdef"})",
                     "2: a digest before the first frame"},
        BadRecording{"an edited digest",
                     kHead + "{\"dt\":0.016}\n" + R"({"digest":"12zz","frame":1,"t":0.016})",
                     "3: 'digest' must be 16 hex digits"},
        BadRecording{"play after the end", kHead + "{\"end\":true}\n{\"dt\":0.016}\n",
                     "3: a line after the end line"},
        BadRecording{"play after the window closed",
                     kHead + "{\"in\":[[\"quit\"]]}\n{\"dt\":0.016}\n",
                     "3: a frame after the events that closed the sitting"}),
    cases::NamedBy([](const BadRecording& c) { return std::string(c.about); }));

TEST(Recording, ReadsFramesEventsDigestsAndTheStart) {
    engine::test::TempDirectory folder;
    const std::string file = (folder / "sitting.jsonl").string();
    engine::test::WriteFile(
        file, kHead + "{\"in\":[[\"size\",540,960],[\"md\",10,20]],\"dt\":0.0166666675}\n" +
                  R"({"digest":"00000000000000ff","frame":1,"t":0.016667})" + "\n" +
                  "{\"in\":[[\"mu\",12,20]]}\n{\"end\":true}\n");
    const engine::Result<Recording> read = ReadRecording(file);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_TRUE(read->complete);
    EXPECT_TRUE(read->header.pauseOnFocusLoss);
    ASSERT_EQ(read->header.save.size(), 1u);
    ASSERT_EQ(read->frames.size(), 2u);
    EXPECT_EQ(read->frames[0].frameTime, 0.0166666675f);
    EXPECT_EQ(read->frames[1].frameTime, 0.0f) << "the closing events have no frame";
    ASSERT_EQ(read->digests.size(), 1u);
    EXPECT_EQ(read->digests[0].value, 0xffu);
    // The file counts frames from 1 and the reader from 0: "frame":1 is index 0.
    EXPECT_EQ(read->digests[0].frameIndex, 0u);
    EXPECT_EQ(read->eventLines, (std::vector<int>{2, 2, 4}));
}

TEST(Recording, WithoutItsEndLineIsReadAsCutShort) {
    engine::test::TempDirectory folder;
    const std::string file = (folder / "sitting.jsonl").string();
    engine::test::WriteFile(file, kHead + "{\"dt\":0.016}\n");
    const engine::Result<Recording> read = ReadRecording(file);
    ASSERT_TRUE(read) << read.Error();
    // Ending after a whole line is no error, only marked as incomplete; a line broken off in the
    // middle is refused, as the cases above show.
    EXPECT_FALSE(read->complete);
}

// Leaves the right stick and the insets at their defaults; a test that needs them sets them
// afterwards.
RecordedEvent Event(Kind kind, float x, float y, long long finger = 0, int key = 0) {
    RecordedEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.finger = finger;
    event.key = key;
    return event;
}

// Every kind the game reads goes to text and back, and to an SDL event and back, unchanged: a
// finger's position to the last bit of its float. The gamepad's sticks and the safe area, no SDL
// events, go to text and back.
TEST(RecordedEvents, GoToTextAndToSdlAndBackUnchanged) {
    // The release at -3, 961 lies outside the window and must still be read, unlike a press there.
    // 0.1f / 3 has no short decimal form, so it comes back equal only if enough digits are
    // written.
    const std::vector<RecordedEvent> events{Event(Kind::MouseMove, 17, 930),
                                            Event(Kind::MouseDown, 270, 720),
                                            Event(Kind::MouseUp, -3, 961),
                                            Event(Kind::FingerDown, 0.1f / 3, 0.7f, 42),
                                            Event(Kind::FingerMove, 1, 0, 42),
                                            Event(Kind::FingerUp, 0.123456789f, 0.5f, 42),
                                            Event(Kind::Key, 0, 0, 0, SDLK_ESCAPE),
                                            Event(Kind::Key, 0, 0, 0, SDLK_RETURN),
                                            Event(Kind::Focus, 0, 0),
                                            Event(Kind::Quit, 0, 0)};
    RecordedEvent pad = Event(Kind::Pad, -0.4f, 0.1f / 3);
    // 1 is the end of a stick's range and must be accepted.
    pad.rightY = 1;
    for (const RecordedEvent& event : events) {
        char text[128];
        const size_t size = WriteRecordedEvent(event, text, sizeof text);
        ASSERT_GT(size, 0u);
        // The string is cut to the returned size, so the test doesn't rely on a terminating zero.
        // 540 and 960 are the window the positions are checked against.
        const auto read =
            ReadRecordedEvent(nlohmann::json::parse(std::string(text, size)), 540, 960);
        ASSERT_TRUE(read) << read.Error();
        // Starts from the event just read, not the original, so the second result has been through
        // both conversions.
        const auto again = RecordSdlEvent(ToSdlEvent(*read));
        ASSERT_TRUE(again) << text;
        for (const RecordedEvent* seen : {&*read, &*again}) {
            EXPECT_EQ(seen->kind, event.kind) << text;
            EXPECT_EQ(seen->x, event.x) << text;
            EXPECT_EQ(seen->y, event.y) << text;
            EXPECT_EQ(seen->finger, event.finger) << text;
            EXPECT_EQ(seen->key, event.key) << text;
        }
    }
    char text[128];
    const size_t size = WriteRecordedEvent(pad, text, sizeof text);
    const auto read = ReadRecordedEvent(nlohmann::json::parse(std::string(text, size)), 540, 960);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->x, pad.x);
    EXPECT_EQ(read->y, pad.y);
    EXPECT_EQ(read->rightX, 0.0f);
    EXPECT_EQ(read->rightY, 1.0f);
    RecordedEvent safeArea = Event(Kind::SafeArea, 0, 0);
    // Four different values, so two sides swapped in only the writing or only the reading would
    // show.
    safeArea.insets = {47, 0, 34, 12};
    const size_t safeSize = WriteRecordedEvent(safeArea, text, sizeof text);
    const auto safeRead =
        ReadRecordedEvent(nlohmann::json::parse(std::string(text, safeSize)), 540, 960);
    ASSERT_TRUE(safeRead) << safeRead.Error();
    EXPECT_EQ(safeRead->insets, safeArea.insets);
}

// What the game does not read is not recorded; what it reads as one key is recorded as that key.
TEST(RecordedEvents, KeepOnlyWhatTheGameReads) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(RecordSdlEvent(event));
    // With the left button set, the touch id is the only reason left to refuse the event.
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch
    EXPECT_FALSE(RecordSdlEvent(event));
    // SDL_Event is a union: without clearing it, the bytes of the touch id would be read as a
    // nonzero key repeat, and the next refusal would prove nothing about the key.
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(RecordSdlEvent(event));
    event.key.keysym.sym = SDLK_AC_BACK;
    ASSERT_TRUE(RecordSdlEvent(event));
    EXPECT_EQ(RecordSdlEvent(event)->key, SDLK_ESCAPE);
    // The same key was accepted just above, so only the repeat of a held key can cause this
    // refusal.
    event.key.repeat = 1;
    EXPECT_FALSE(RecordSdlEvent(event));
}

}  // namespace
}  // namespace app
