#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

struct sqlite3;

namespace engine {

using SettingValue = std::variant<int, std::string>;
using SettingEntries = std::vector<std::pair<std::string, SettingValue>>;

// The settings file on disk: one SQLite table, read whole at open, written in one transaction.
// The settings store keeps the values in memory; this class only moves them to and from disk.
class SettingsDatabase {
public:
    enum class OpenStatus {
        Ok,
        Damaged,      // not ours or not whole: the caller moves it aside
        Unavailable,  // cannot be opened here (unwritable directory, path is a directory...)
    };
    struct Opened {
        OpenStatus status = OpenStatus::Unavailable;
        std::string reason;
        std::unique_ptr<SettingsDatabase> database;
        std::map<std::string, SettingValue> values;
        // Keys whose stored value is of the wrong kind or out of range, with why: left out of
        // values, so each alone takes its first-launch value.
        std::vector<std::pair<std::string, std::string>> unreadable;
        bool readOnly = false;  // the file opened, but a save would fail
    };

    enum class Access {
        ReadWrite,  // creates the file and its table when they are missing
        ReadOnly,   // never changes the file: a missing file or table reads as no keys
    };

    // ":memory:" opens a database that lives as long as the returned object. A file another
    // process holds is waited for up to two seconds, then it is Unavailable.
    static Opened Open(const std::filesystem::path& file, Access access = Access::ReadWrite);
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // All or nothing: on failure the transaction is rolled back and the file keeps the previous
    // save.
    Result<> Write(const SettingEntries& changes, bool clearFirst);

private:
    explicit SettingsDatabase(sqlite3* db) : db_(db) {}
    static Opened Empty(std::unique_ptr<SettingsDatabase> database);

    sqlite3* db_;
};

}  // namespace engine
