/*
 * Keeps integer and text settings in a single SQLite table. Open checks the file's integrity and
 * the table's shape before it reads the rows, and hands back the values together with the
 * connection that later saves go through. Its status separates a damaged file from one that cannot
 * be used now, and SettingsStore moves the file aside only for the first. A single bad value is
 * reported by key and does not fail the load. Write applies a batch of changes in one transaction,
 * so a failed save leaves the stored rows as they were.
 */
#include "engine/platform/SettingsDatabase.h"

#include <sqlite3.h>

#include <array>
#include <limits>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {
namespace {
// These numbers are stored in the `kind` column, so changing them would misread existing saves.
enum Kind { kIntKind = 0, kTextKind = 1 };

constexpr int kBusyMilliseconds = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Gives null when the SQL cannot be prepared; the reason stays on the connection, for
// sqlite3_errcode and sqlite3_errmsg.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

SettingsDatabase::OpenStatus Classify(int resultCode) {
    // The low byte of an extended result code is its primary code: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT
               ? SettingsDatabase::OpenStatus::Damaged
               : SettingsDatabase::OpenStatus::Unavailable;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // Text is fetched before its byte count, because the fetch may convert the value and change
    // its length. The view points into SQLite's memory and ends with the next step, reset or
    // finalize.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// The table must be exactly ours: a lookalike without the primary key would collect duplicates.
bool HasOurSchema(sqlite3* db) {
    constexpr std::array<std::pair<std::string_view, int>, 4> kColumns{
        {{"key", 1}, {"kind", 0}, {"int_value", 0}, {"text_value", 0}}};
    Statement info = Prepare(db, "PRAGMA table_info(settings)");
    size_t count = 0;
    while (info && sqlite3_step(info.get()) == SQLITE_ROW) {
        // A fifth column is refused here, before it could index past the array; too few are caught
        // by the count at the end.
        if (count == kColumns.size()) return false;
        const auto& [name, primaryKey] = kColumns[count++];
        // In table_info, column 1 is the name and column 5 the place in the primary key, counted
        // from 1, or 0 outside it.
        if (ColumnText(info.get(), 1) != name || sqlite3_column_int(info.get(), 5) != primaryKey)
            return false;
    }
    return count == kColumns.size();
}

bool HasTable(sqlite3* db) {
    Statement info = Prepare(db, "PRAGMA table_info(settings)");
    return info && sqlite3_step(info.get()) == SQLITE_ROW;
}

// Fails unless the row holds a value of its kind, saying what is wrong with it.
Result<> ReadValue(sqlite3_stmt* row, SettingValue* value) {
    const int kind = sqlite3_column_int(row, 1);
    if (kind == kIntKind && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
        // SQLite integers have 64 bits, so a stored 3000000000 is reported instead of being cut
        // down to a wrong int.
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max())
            return Fail("integer " + std::to_string(stored) + " is out of range");
        *value = int(stored);
        return {};
    }
    if (kind == kTextKind && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
        *value = std::string(ColumnText(row, 3));
        return {};
    }
    if (kind != kIntKind && kind != kTextKind) return Fail("unknown kind " + std::to_string(kind));
    // A REAL here is what 1e400 or 2^64-1 become when stored.
    const int column = kind == kIntKind ? 2 : 3;
    return Fail(std::string(kind == kIntKind ? "expected an integer" : "expected a string") +
                ", got '" + std::string(ColumnText(row, column).substr(0, 40)) + "'");
}
}  // namespace

SettingsDatabase::Opened SettingsDatabase::Open(const std::filesystem::path& file, Access access) {
    Opened opened;
    sqlite3* raw = nullptr;
    const bool readOnly = access == Access::ReadOnly;
    int rc = sqlite3_open_v2(
        file.c_str(), &raw,
        readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is checked: SQLite usually gives a handle even when opening fails,
    // and it must still be closed.
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(raw));
    auto fail = [&](OpenStatus status, std::string reason) {
        opened.status = status;
        opened.reason = std::move(reason);
        opened.values.clear();
        opened.unreadable.clear();
        return std::move(opened);
    };
    // Takes the text from the code alone, since `raw` may be null here.
    if (rc != SQLITE_OK) return fail(Classify(rc), sqlite3_errstr(rc));
    // A sync tool or a copy of the game in the middle of a save holds the file for moments.
    sqlite3_busy_timeout(raw, kBusyMilliseconds);

    // A rollback journal with full syncs rather than WAL: the save is one file, so moving a
    // damaged one aside is a single rename (WAL adds -wal and -shm files that belong to it), and
    // with a flush per level state change WAL's faster commits buy nothing. FULL syncs the
    // journal before the file, so a crash at any instant leaves the previous save or the new one.
    if (!readOnly)
        rc = sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr,
                          nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(Classify(rc), sqlite3_errmsg(raw));

    Statement check = Prepare(raw, "PRAGMA integrity_check");
    rc = check ? sqlite3_step(check.get()) : sqlite3_errcode(raw);
    if (rc != SQLITE_ROW) return fail(Classify(rc), sqlite3_errmsg(raw));
    // Its report runs over many lines and pages; the log only needs the verdict.
    if (ColumnText(check.get(), 0) != "ok")
        return fail(OpenStatus::Damaged, "integrity check failed");
    // Stepped only once, the check is still active and holds its read lock, so it is finalized
    // before the table is created.
    check.reset();

    // IF NOT EXISTS leaves an existing table alone whatever its columns, which is why the schema
    // is checked afterwards.
    rc = readOnly ? SQLITE_OK : sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(Classify(rc), sqlite3_errmsg(raw));
    // A file without the table is an empty save to a read-only open, which cannot create it, not a
    // damaged one.
    if (readOnly && !HasTable(raw)) return Empty(std::move(database));
    if (!HasOurSchema(raw)) return fail(OpenStatus::Damaged, "the settings table is not ours");

    Statement rows = Prepare(raw, "SELECT key, kind, int_value, text_value FROM settings");
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // SQLite lets a TEXT PRIMARY KEY hold NULL or a blob, so the key's type is checked too.
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT)
            return fail(OpenStatus::Damaged, "a setting has no text key");
        SettingValue value;
        const std::string_view key = ColumnText(rows.get(), 0);
        if (Result<> read = ReadValue(rows.get(), &value); !read)
            opened.unreadable.emplace_back(key, read.Error());
        else
            opened.values.emplace(key, std::move(value));
    }
    // The loop also ends on an error; the rows read so far are then dropped, so a partial save is
    // not taken for a whole one.
    if (rc != SQLITE_DONE) return fail(Classify(rc), sqlite3_errmsg(raw));

    // SQLite falls back to read-only when the system denies writing, even if writing was asked
    // for, so the connection itself is asked.
    opened.readOnly = sqlite3_db_readonly(raw, "main") == 1;
    opened.status = OpenStatus::Ok;
    opened.database = std::move(database);
    return opened;
}

SettingsDatabase::Opened SettingsDatabase::Empty(std::unique_ptr<SettingsDatabase> database) {
    Opened opened;
    opened.status = OpenStatus::Ok;
    opened.readOnly = true;
    opened.database = std::move(database);
    return opened;
}

SettingsDatabase::~SettingsDatabase() {
    // sqlite3_close refuses while statements are open, so each Statement must be gone first; those
    // in Open are declared after `database` and therefore destroyed before it.
    sqlite3_close(db_);
}

Result<> SettingsDatabase::Write(const SettingEntries& changes, bool clearFirst) {
    auto fail = [&]() -> Result<> {
        // Read before the ROLLBACK, which sets the connection's error message anew.
        Failure failure{sqlite3_errmsg(db_)};
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    };
    // IMMEDIATE takes the write lock at the start, so another writer is waited for here and not
    // halfway through. On failure no transaction is open, hence no rollback.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(sqlite3_errmsg(db_));
    // Clearing belongs to the same transaction, so if a later insert fails the old settings come
    // back.
    if (clearFirst &&
        sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();

    Statement upsert = Prepare(db_,
                               "INSERT OR REPLACE INTO settings(key, kind, int_value, text_value) "
                               "VALUES(?1, ?2, ?3, ?4)");
    if (!upsert) return fail();
    sqlite3_stmt* statement = upsert.get();
    for (const auto& [key, value] : changes) {
        sqlite3_reset(statement);
        // A reset keeps the bound values: without this, an integer saved after a text would carry
        // that text in its text_value.
        sqlite3_clear_bindings(statement);
        sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(statement, 2, kIntKind);
            sqlite3_bind_int(statement, 3, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_int(statement, 2, kTextKind);
            sqlite3_bind_text(statement, 4, text.data(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return fail();
    }
    upsert.reset();
    // COMMIT can fail while another connection is reading, and the transaction then stays open
    // until rolled back.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return {};
}

}  // namespace engine
