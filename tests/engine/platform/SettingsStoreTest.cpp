/*
 * Checks the settings store against real SQLite files: what it answers before a save, what
 * survives a flush and a reopening, and what it does with a file that is damaged, partly
 * unreadable, unwritable or locked. A typical test sets values, flushes, then opens another store
 * on the same path to see what reached the disk rather than what the first one holds in memory.
 * Problems show in the captured log, so where opening may report one, the capture is created
 * before the store. The fixture fixes the clock, which makes the names of files moved aside
 * predictable.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <thread>

#include "engine/platform/Clock.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

// Runs SQL on the settings file behind the store's back, as another program would.
void ExecuteOn(const std::filesystem::path& file, const char* sql) {
    // Opening creates the file when there is none, which the damage cases that start from a
    // foreign table rely on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // The message is streamed only on failure, when SQLite has set it; on success it stays null,
    // which sqlite3_free accepts. EXPECT lets the function go on to close the connection.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

// Another program in the middle of a transaction on the file: a sync tool, sqlite3, a second copy.
class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // EXCLUSIVE takes the lock at BEGIN instead of at the first access, so the file is already
        // held when the constructor returns.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldFile() { sqlite3_close(db_); }  // rolls the transaction back
    // A copy would close the same connection a second time.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// The fixed second ends up in the name of a damaged file: 1700000000 gives
// "settings.db.damaged-1700000000". It is a static setting that would outlast the test, hence the
// reset in TearDown.
class PlatformSettingsStore : public testing::Test {
protected:
    void SetUp() override { Clock::SetFixed(1700000000); }
    void TearDown() override { Clock::SetFixed(std::nullopt); }

    test::TempDirectory dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file_ = dir_ / "settings.db";
};

TEST_F(PlatformSettingsStore, FreshStoreAnswersFallbacks) {
    SettingsStore store(file_);
    EXPECT_FALSE(store.HasKey("gameScore"));
    EXPECT_EQ(store.GetInt("gameScore"), 0);
    EXPECT_EQ(store.GetInt("boardNumber", 10000), 10000);
    EXPECT_EQ(store.GetString("gameResouces", "none"), "none");
}

// A key holds one kind at a time and is not converted: asking for the other kind gives the
// fallback although HasKey is true. Setting the other kind replaces the value, so after the text
// is stored the integer 3 is gone.
TEST_F(PlatformSettingsStore, KindMismatchAnswersFallback) {
    auto store = SettingsStore::InMemory();
    store->SetInt("dayMode", 3);
    store->SetString("gameResouces", "null");
    EXPECT_TRUE(store->HasKey("dayMode"));
    EXPECT_EQ(store->GetString("dayMode", "x"), "x");
    EXPECT_EQ(store->GetInt("gameResouces", -1), -1);
    store->SetString("dayMode", "now text");
    EXPECT_EQ(store->GetString("dayMode"), "now text");
    EXPECT_EQ(store->GetInt("dayMode", -1), -1);
}

TEST_F(PlatformSettingsStore, FlushedValuesComeBackAfterReopening) {
    // Quotes, a semicolon, a comment mark and non-ASCII bytes: text that would break or change a
    // statement if it were pasted into the SQL.
    const std::string awkward = "it's; DROP TABLE settings; -- \"quoted\" \xC3\xA9";
    {
        SettingsStore store(file_);
        store.SetInt("gameScore", 120);
        store.SetInt("low", INT_MIN);
        store.SetInt("high", INT_MAX);
        store.SetString("gameResouces", R"({"Magnet":7,"Shakes":7})");
        store.SetString("awkward", awkward);
        store.SetString("empty", "");
        ASSERT_TRUE(store.Flush());
        store.SetInt("gameScore", 130);  // never flushed
    }
    // Reading 120 and not 130 here shows that closing a store does not flush it.
    SettingsStore store(file_);
    EXPECT_EQ(store.GetInt("gameScore"), 120);
    EXPECT_EQ(store.GetInt("low"), INT_MIN);
    EXPECT_EQ(store.GetInt("high"), INT_MAX);
    EXPECT_EQ(store.GetString("gameResouces"), R"({"Magnet":7,"Shakes":7})");
    EXPECT_EQ(store.GetString("awkward"), awkward);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
}

TEST_F(PlatformSettingsStore, OnFlushGetsEveryKeyInKeyOrder) {
    SettingsStore store(file_);
    std::vector<SettingsStore::Entries> flushes;
    // The entries are copied, so each flush can still be compared after the store has changed.
    store.onFlush = [&](const SettingsStore::Entries& entries) { flushes.push_back(entries); };
    store.SetInt("pinCount", 5);
    store.SetString("gameResouces", "{}");
    ASSERT_TRUE(store.Flush());
    store.SetInt("dayMode", 0);
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(store.Flush());  // nothing changed: still a save the trace shows
    // dayMode is set last but comes first, as the order is by key and not by time of setting. The
    // second flush changed only dayMode and still reports all three keys.
    const SettingsStore::Entries all{{"dayMode", 0}, {"gameResouces", "{}"}, {"pinCount", 5}};
    ASSERT_EQ(flushes.size(), 3u);
    EXPECT_EQ(flushes[0], (SettingsStore::Entries{{"gameResouces", "{}"}, {"pinCount", 5}}));
    EXPECT_EQ(flushes[1], all);
    EXPECT_EQ(flushes[2], all);
}

TEST_F(PlatformSettingsStore, DeleteAllEmptiesTheFileAtTheNextFlush) {
    {
        SettingsStore store(file_);
        store.SetInt("gameScore", 1);
        ASSERT_TRUE(store.Flush());
        // The values vanish from memory at once, the rows from the file with the next flush. A key
        // set in between belongs to the new contents, so pinCount survives that flush and
        // gameScore does not.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("gameScore"));
        store.SetInt("pinCount", 4);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store(file_);
    EXPECT_FALSE(store.HasKey("gameScore"));
    EXPECT_EQ(store.GetInt("pinCount"), 4);
}

// Without a file a flush still succeeds and still calls onFlush, so code that listens for saves
// works the same on both kinds of store.
TEST_F(PlatformSettingsStore, InMemoryStoreFlushes) {
    auto store = SettingsStore::InMemory();
    int flushes = 0;
    store->onFlush = [&](const SettingsStore::Entries&) { ++flushes; };
    store->SetInt("gameScore", 3);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(store->GetInt("gameScore"), 3);
}

// Each writes a file that is not our database; the store must move it aside untouched and start
// from first-launch values, then save a fresh file that reads back.
TEST_F(PlatformSettingsStore, DamagedFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // In the truncated case the length 16 keeps the zero byte that ends SQLite's header string;
    // with one byte more the file is 17 bytes long, far short of the 100-byte database header.
    const Case cases[] = {
        {"garbage", [](const auto& f) { test::WriteFile(f, std::string(4096, '\x5a')); }},
        {"short garbage", [](const auto& f) { test::WriteFile(f, "not a db"); }},
        {"truncated database",
         [](const auto& f) { test::WriteFile(f, std::string("SQLite format 3\0", 16) + "\x10"); }},
        {"foreign table",
         [](const auto& f) { ExecuteOn(f, "CREATE TABLE settings(key TEXT, value TEXT)"); }},
        {"no primary key",
         [](const auto& f) {
             // The column names alone are not enough: a table whose key is not unique could hold
             // two values for one setting, so it counts as damaged too.
             ExecuteOn(f,
                       "CREATE TABLE settings(key TEXT, kind INTEGER, int_value INTEGER, "
                       "text_value TEXT)");
         }},
        {"corrupt page",
         [](const auto& f) {
             // 200 values of 64 characters are 12800 bytes before any overhead, so the data
             // spreads over several pages.
             SettingsStore store(f);
             for (int i = 0; i < 200; ++i)
                 store.SetString("key" + std::to_string(i), std::string(64, 'v'));
             store.Flush();
             // Opening for both in and out keeps the contents; out alone would truncate the file.
             std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
             // With SQLite's default page size of 4096 this is the start of the second page. The
             // file header and the schema on the first stay intact, so the damage shows only when
             // the data is read.
             file.seekp(4096);
             file << std::string(64, '\xff');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDirectory dir;
        const auto file = dir / "settings.db";
        c.damage(file);
        // Read before the store opens the file, as the path holds a new database afterwards.
        const std::string damagedBytes = test::ReadFile(file);
        const auto aside = dir / "settings.db.damaged-1700000000";
        {
            LogCapture log;
            SettingsStore store(file);
            EXPECT_FALSE(store.HasKey("gameScore"));
            // One damaged file gives one line, which names both the file and the place it was
            // moved to.
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(log.Contains("error: settings file " + file.string() + " is damaged"));
            EXPECT_TRUE(log.Contains("moved to " + aside.string()));
            store.SetInt("gameScore", 42);
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_EQ(test::ReadFile(aside), damagedBytes);
        EXPECT_EQ(SettingsStore(file).GetInt("gameScore"), 42);
    }
}

TEST_F(PlatformSettingsStore, AnUnreadableValueCostsOnlyItsKey) {
    struct Case {
        const char* stored;  // the int_value column of "gameScore"
        const char* problem;
    };
    // 4294967296 is 2^32: it fits SQLite's 64-bit integer but not an int, where a plain cast would
    // give 0. 1e400 overflows a double to infinity. 18446744073709551615 is 2^64 - 1, beyond a
    // signed 64-bit integer, so SQLite keeps it as a real number.
    for (const Case& c :
         {Case{"'text'", "expected an integer, got 'text'"},
          Case{"4294967296", "integer 4294967296 is out of range"},
          Case{"1e400", "expected an integer, got 'Inf'"},
          Case{"18446744073709551615", "expected an integer, got '1.84467440737096e+19'"}}) {
        SCOPED_TRACE(c.stored);
        test::TempDirectory dir;
        const auto file = dir / "settings.db";
        {
            SettingsStore store(file);
            store.SetInt("currentLevelIndex", 3);
            ASSERT_TRUE(store.Flush());
        }
        // The flush above saved only currentLevelIndex, so this plain INSERT meets no existing
        // gameScore row.
        ExecuteOn(file, (std::string("INSERT INTO settings VALUES('gameScore', 0, ") + c.stored +
                         ", NULL)")
                            .c_str());
        LogCapture log;
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("gameScore"));
        EXPECT_EQ(store.GetInt("currentLevelIndex"), 3);
        EXPECT_EQ(log.lines,
                  std::vector<std::string>{"error: settings file " + file.string() +
                                           ": stored \"gameScore\" cannot be read (" + c.problem +
                                           "): it takes its first-launch value"});
        // One bad value is no reason to set the whole file aside, which would cost the readable
        // keys too.
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.db.damaged-1700000000"));
        // A new value must be able to replace the unreadable row still in the file.
        store.SetInt("gameScore", 7);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(SettingsStore(file).GetInt("gameScore"), 7);
    }
}

TEST_F(PlatformSettingsStore, DamagedFilesOfTheSameSecondAreAllKept) {
    // Opening the store moves the damaged file away, which frees the path for the next round. Both
    // rounds fall in the same fixed second, so the second file needs the suffix "-2" to keep from
    // replacing the first.
    for (const char* bytes : {"first damage", "second damage"}) {
        test::WriteFile(file_, std::string(bytes) + std::string(600, '!'));
        SettingsStore store(file_);
    }
    EXPECT_EQ(test::ReadFile(dir_ / "settings.db.damaged-1700000000").substr(0, 12),
              "first damage");
    EXPECT_EQ(test::ReadFile(dir_ / "settings.db.damaged-1700000000-2").substr(0, 13),
              "second damage");
}

TEST_F(PlatformSettingsStore, FailedFlushKeepsThePreviousSaveWhole) {
    {
        SettingsStore store(file_);
        store.SetInt("gameScore", 10);
        store.SetInt("gameStars", 1);
        ASSERT_TRUE(store.Flush());
    }
    // The write of "zz" fails after "gameScore" and "gameStars" were already written.
    ExecuteOn(file_,
              "CREATE TRIGGER fail_save BEFORE INSERT ON settings WHEN NEW.key = 'zz' "
              "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger is part of the file's schema, so this new connection meets it as well.
    SettingsStore store(file_);
    int flushes = 0;
    store.onFlush = [&](const SettingsStore::Entries&) { ++flushes; };
    store.SetInt("gameScore", 20);
    store.SetInt("gameStars", 2);
    store.SetInt("zz", 1);
    EXPECT_FALSE(store.SavesFailing());
    {
        LogCapture log;
        // RAISE(ABORT) undoes only the statement that failed. The earlier writes of this flush
        // disappear only because they share a transaction that is rolled back.
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(
            log.Contains("error: cannot save settings to " + file_.string() + ": disk full"));
    }
    EXPECT_TRUE(store.SavesFailing());
    // onFlush tells of saves that succeeded, so a failed one leaves the count at 0.
    EXPECT_EQ(flushes, 0);
    EXPECT_EQ(store.GetInt("gameScore"), 20);  // the game goes on with its values
    {
        SettingsStore onDisk(file_);
        EXPECT_EQ(onDisk.GetInt("gameScore"), 10);
        EXPECT_EQ(onDisk.GetInt("gameStars"), 1);
        EXPECT_FALSE(onDisk.HasKey("zz"));
    }
    // The changes stay pending and go out with the next flush that can write.
    ExecuteOn(file_, "DROP TRIGGER fail_save");
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.SavesFailing());
    SettingsStore onDisk(file_);
    EXPECT_EQ(onDisk.GetInt("gameScore"), 20);
    EXPECT_EQ(onDisk.GetInt("gameStars"), 2);
    EXPECT_EQ(onDisk.GetInt("zz"), 1);
}

TEST_F(PlatformSettingsStore, UnwritableDirectoryKeepsValuesInMemory) {
    // A plain file in place of the parent directory makes opening fail for every user, root
    // included, which a permission would not.
    test::WriteFile(dir_ / "blocker", "a file where a directory should be");
    const auto file = dir_ / "blocker" / "settings.db";
    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(log.Contains("error: cannot open settings file " + file.string()));
    store.SetInt("gameScore", 5);
    EXPECT_EQ(store.GetInt("gameScore"), 5);
    // True from the failed opening on, before any flush was tried.
    EXPECT_TRUE(store.SavesFailing());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("error: cannot save settings to " + file.string()));
    EXPECT_EQ(test::ReadFile(dir_ / "blocker"), "a file where a directory should be");
    // Every later save tries again: once the folder can hold the file, the progress is kept.
    std::filesystem::remove(dir_ / "blocker");
    std::filesystem::create_directory(dir_ / "blocker");
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.SavesFailing());
    EXPECT_EQ(SettingsStore(file).GetInt("gameScore"), 5);
}

// As root every file can be written, so this runs for ordinary users only.
TEST_F(PlatformSettingsStore, AFileThatCanOnlyBeReadIsToldAtOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write a read-only file";
    {
        SettingsStore store(file_);
        store.SetInt("gameScore", 5);
        ASSERT_TRUE(store.Flush());
    }
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read);
    LogCapture log;
    SettingsStore store(file_);
    EXPECT_EQ(store.GetInt("gameScore"), 5);
    // The value reads normally, yet the store already knows at opening that it cannot save.
    EXPECT_TRUE(store.SavesFailing());
    EXPECT_TRUE(log.Contains("can only be read"));
    store.SetInt("gameScore", 6);
    EXPECT_FALSE(store.Flush());
    std::filesystem::permissions(file_, std::filesystem::perms::owner_all);
    // The same store recovers without being reopened, and writes the value it kept from the failed
    // flush.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(file_).GetInt("gameScore"), 6);
}

// Each case starts from a save at level 6; the player must never come back to level 1.
class LockedSettingsStore : public PlatformSettingsStore {
protected:
    void SetUp() override {
        PlatformSettingsStore::SetUp();
        SettingsStore saved(file_);
        // Levels count from 0 here, so index 5 is level 6.
        saved.SetInt("currentLevelIndex", 5);
        ASSERT_TRUE(saved.Flush());
    }
    // Opens a store of its own to read the file and not another store's memory; -1 tells a missing
    // key from level index 0.
    int OnDisk() { return SettingsStore(file_).GetInt("currentLevelIndex", -1); }
};

TEST_F(LockedSettingsStore, AFileHeldForAMomentIsWaitedFor) {
    // Held through a pointer so that the other thread can end the transaction while this one is
    // inside the store's constructor.
    auto held = std::make_unique<HeldFile>(file_);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.reset();
    });
    LogCapture log;
    SettingsStore store(file_);
    // Joined before the checks, since destroying a thread that is still joinable ends the program.
    release.join();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(store.GetInt("currentLevelIndex"), 5);
    EXPECT_FALSE(store.SavesFailing());
}

// Held past the wait: the run plays from first-launch values in memory and never writes them
// over the save it could not read, even once the file is free again.
TEST_F(LockedSettingsStore, ASaveThatCouldNotBeReadIsNeverWrittenOver) {
    LogCapture log;
    // Optional, so that the store can be opened while the file is held and still be used after the
    // lock is gone.
    std::optional<SettingsStore> store;
    {
        HeldFile held(file_);
        store.emplace(file_);
    }
    EXPECT_TRUE(log.Contains("cannot open settings file " + file_.string() +
                             " (database is locked); progress is kept in memory only"));
    EXPECT_FALSE(store->HasKey("currentLevelIndex"));
    EXPECT_TRUE(store->SavesFailing());
    EXPECT_TRUE(store->TakeFailureNotice());
    store->SetInt("currentLevelIndex", 0);
    // The file is free by now, but unlike a store that found no file to open, this one must keep
    // refusing: writing would replace level index 5 with 0.
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Contains("holds progress this run could not read at start"));
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(OnDisk(), 5);
    EXPECT_FALSE(store->TakeFailureNotice()) << "told once for the whole run";
}

// With saving off the store reads the file as usual, while changes and even DeleteAll stay in
// memory. Flush returns false without a log line, because not saving is what was asked for.
TEST_F(LockedSettingsStore, ASecondCopyReadsTheSaveAndNeverWrites) {
    LogCapture log;
    SettingsStore store(file_, SettingsStore::Saving::Off);
    EXPECT_EQ(store.GetInt("currentLevelIndex"), 5);
    EXPECT_TRUE(store.SavesFailing());
    store.SetInt("currentLevelIndex", 0);
    store.DeleteAll();
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(OnDisk(), 5);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // With no save yet it makes no file either.
    SettingsStore fresh(dir_ / "none.db", SettingsStore::Saving::Off);
    EXPECT_FALSE(fresh.Flush());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.db"));
}

}  // namespace
}  // namespace engine
