/*
 * Checks that a notice about failed saves appears once for a run of failures and again only after
 * a save has worked in between. The fixture makes its own settings store the current one, and the
 * test switches write failures on and off in that store's file through a second SQLite connection.
 * Replacing the notice halfway shows that the memory of having told outlives the notice object.
 */
#include "game/ui/SaveNotice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

// Saves fail while a trigger refuses every write, as on a full disk.
void SetSavesRefused(const std::filesystem::path& file, bool refused) {
    // The trigger is stored in the database file, so the store's own connection meets it too. The
    // settings table must already exist, and calls must alternate: creating the trigger twice, or
    // dropping it when it is not there, fails the check below.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const char* sql = refused ? "CREATE TRIGGER full BEFORE INSERT ON settings "
                                "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"
                              : "DROP TRIGGER full";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class SaveNoticeTest : public RaceFixture {
protected:
    SaveNoticeTest() {
        engine::SettingsStore::SetCurrent(&store);
        MakeNotice();
    }
    // Each level load brings a fresh UI scene with its own notice.
    void MakeNotice() {
        notice = Make("Notice")->AddComponent<SaveNotice>();
        engine::SceneObject* text = Make("Text", {}, notice->Owner());
        notice->label = engine::Handle<engine::TextLabel>(text->AddComponent<engine::TextLabel>());
        notice->seconds = 1.0f;
    }
    // Puts the context's store back while this one still exists: members are destroyed after this
    // body, the store before the folder that holds its file.
    ~SaveNoticeTest() override { engine::SettingsStore::SetCurrent(&context->Store()); }
    bool Shown() { return notice->label->Owner()->ActiveSelf(); }
    bool Save() {
        // Each save writes a new number, so the value left in the file tells which save got
        // through.
        store.SetInt("gameScore", ++score);
        return store.Flush();
    }

    engine::test::TempDirectory folder;
    engine::SettingsStore store{folder / "progress.db"};
    SaveNotice* notice = nullptr;
    int score = 0;
};

TEST_F(SaveNoticeTest, TellsOncePerRunOfFailedSavesAcrossLevelLoads) {
    Frames(2);
    EXPECT_FALSE(Shown());
    SetSavesRefused(folder / "progress.db", true);
    EXPECT_FALSE(Save());
    Frames(1);
    EXPECT_TRUE(Shown());
    Frames(61);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Save());  // still failing: told already
    Frames(2);
    EXPECT_FALSE(Shown());
    engine::Destroy(notice->Owner());
    MakeNotice();  // the next level, saves still failing
    EXPECT_FALSE(Save());
    Frames(2);
    EXPECT_FALSE(Shown());
    SetSavesRefused(folder / "progress.db", false);
    EXPECT_TRUE(Save());  // every later save tries again: this one keeps the progress
    Frames(2);
    EXPECT_FALSE(Shown());
    SetSavesRefused(folder / "progress.db", true);
    EXPECT_FALSE(Save());
    Frames(1);
    EXPECT_TRUE(Shown());
    // Saves 1 to 3 were refused, the fourth was written and the fifth refused, so a second store
    // opened on the file reads 4.
    EXPECT_EQ(engine::SettingsStore(folder / "progress.db").GetInt("gameScore"), 4);
}

}  // namespace
}  // namespace game::testing
