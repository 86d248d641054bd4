#include "engine/platform/SettingsStore.h"

#include <system_error>
#include <utility>

#include "engine/core/StaticState.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "platform/DeviceStorage.h"

namespace engine {
namespace {
using OpenStatus = SettingsDatabase::OpenStatus;

// <name>.damaged-<unix seconds>, with a counter when an earlier one of that second is kept.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + std::to_string(Clock::UnixSeconds());
    std::filesystem::path candidate = base;
    std::error_code unreachable;  // then the rename fails and says why
    for (int counter = 2; std::filesystem::exists(candidate, unreachable); ++counter)
        candidate = base + "-" + std::to_string(counter);
    return candidate;
}
}  // namespace

SettingsStore::SettingsStore(std::filesystem::path dbFile, Saving saving)
    : file_(std::move(dbFile)), writes_(saving == Saving::On) {
    if (!writes_) {
        // Another copy of the game owns the file: read what it saved, change nothing.
        MarkFailing();
        auto opened = SettingsDatabase::Open(file_, SettingsDatabase::Access::ReadOnly);
        if (opened.status == OpenStatus::Ok) Take(std::move(opened));
        return;
    }
    auto opened = SettingsDatabase::Open(file_);
    if (opened.status == OpenStatus::Damaged) {
        if (!MoveDamagedFileAside(opened.reason)) {
            MarkFailing();
            return;
        }
        opened = SettingsDatabase::Open(file_);
    }
    if (opened.status != OpenStatus::Ok) {
        Log::Error("cannot open settings file " + file_.string() + " (" + opened.reason +
                   "); progress is kept in memory only");
        MarkFailing();
        return;
    }
    if (opened.readOnly) {
        Log::Error("settings file " + file_.string() +
                   " can only be read: progress is kept in memory until it can be saved");
        readOnly_ = true;
        MarkFailing();
    }
    Take(std::move(opened));
}

void SettingsStore::Take(SettingsDatabase::Opened opened) {
    for (const auto& [key, problem] : opened.unreadable)
        Log::Error("settings file " + file_.string() + ": stored \"" + key + "\" cannot be read (" +
                   problem + "): it takes its first-launch value");
    database_ = std::move(opened.database);
    values_ = std::move(opened.values);
    readSave_ = true;
}

// A store that could not write (no file, or one that opened read-only) tries the file again at
// each save; what it opens now only receives the changes, the values in memory stay as they are.
// A store that never read the file (it was locked, or would not open) writes only into an empty
// one: a save it has not read is never written over.
bool SettingsStore::OpenForWriting() {
    if (!writes_) return false;
    if (database_ && !readOnly_) return true;
    auto opened = SettingsDatabase::Open(file_);
    if (opened.status != OpenStatus::Ok || opened.readOnly) return false;
    if (!readSave_ && !opened.values.empty()) {
        Log::Error("settings file " + file_.string() +
                   " holds progress this run could not read at start: it is left as it is, "
                   "and nothing is saved until the game starts again");
        writes_ = false;
        return false;
    }
    database_ = std::move(opened.database);
    readOnly_ = false;
    readSave_ = true;
    return true;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    // SQLite's name for a private database in RAM: Flush works as usual, but the contents end with
    // the store.
    return std::make_unique<SettingsStore>(":memory:");
}

bool SettingsStore::MoveDamagedFileAside(const std::string& reason) {
    // The failed Open has already closed its connection, so this store no longer holds the file
    // when it is renamed.
    const std::filesystem::path aside = FreeDamagedName(file_);
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        // Never overwrite what may still be the player's progress.
        Log::Error("settings file " + file_.string() + " is damaged (" + reason +
                   ") and cannot be moved aside (" + error.message() +
                   "); progress is kept in memory only");
        return false;
    }
    // A journal left by a crash belongs to the damaged file, not to the fresh one.
    std::filesystem::path journal = file_.string() + "-journal";
    // SQLite finds a journal by the database's name and could play an old one back into the new
    // file. Renamed to match, it stays usable with the damaged one.
    if (std::filesystem::exists(journal, error))
        std::filesystem::rename(journal, aside.string() + "-journal", error);
    Log::Error("settings file " + file_.string() + " is damaged (" + reason + "); moved to " +
               aside.string() + ", starting from first-launch values");
    return true;
}

void SettingsStore::MarkFailing() {
    if (!savesFailing_) failureNoticeOwed_ = true;
    savesFailing_ = true;
}

bool SettingsStore::TakeFailureNotice() {
    return std::exchange(failureNoticeOwed_, false);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

bool SettingsStore::HoldsInt(const std::string& key) const {
    const auto found = values_.find(key);
    return found != values_.end() && std::holds_alternative<int>(found->second);
}

// A key stored as text gives the fallback too; nothing is converted, so "12" is not read as 12.
int SettingsStore::GetInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(const std::string& key, std::string fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : fallback;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    Set(key, std::move(value));
}

void SettingsStore::Set(const std::string& key, Value value) {
    auto [entry, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // An equal value is not marked, so setting it again adds nothing to the next save. A
        // change of type, 1 to "1", counts as different.
        if (entry->second == value) return;
        entry->second = std::move(value);
    }
    changed_.insert(key);
}

// Both collections are emptied together because Flush looks up each changed key with at(), which
// throws on a missing one. Values set afterwards survive, since Write clears the table before it
// inserts.
void SettingsStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    clearOnFlush_ = true;
}

bool SettingsStore::Flush() {
    if (!OpenForWriting()) {
        if (writes_)
            Log::Error("cannot save settings to " + file_.string() + ": " +
                       (database_ ? "the file can only be read" : "no settings file is open"));
        MarkFailing();
        return false;
    }
    Entries changes;
    for (const std::string& key : changed_) changes.emplace_back(key, values_.at(key));
    if (const Result<> written = database_->Write(changes, clearOnFlush_); !written) {
        Log::Error("cannot save settings to " + file_.string() + ": " + written.Error());
        MarkFailing();
        return false;
    }
    savesFailing_ = failureNoticeOwed_ = false;
    changed_.clear();
    clearOnFlush_ = false;
    PersistSaves();
    if (onFlush) onFlush(Entries(values_.begin(), values_.end()));
    return true;
}

namespace {
SettingsStore*& CurrentStore() {
    static SettingsStore* current = nullptr;
    return current;
}

// Where settings go while no store is current: in memory only.
std::unique_ptr<SettingsStore>& Fallback() {
    static std::unique_ptr<SettingsStore> fallback = SettingsStore::InMemory();
    return fallback;
}

const StaticReset kReset{[] {
    CurrentStore() = nullptr;
    Fallback() = SettingsStore::InMemory();
}};
}  // namespace

SettingsStore& SettingsStore::Current() {
    return CurrentStore() ? *CurrentStore() : *Fallback();
}

// The pointer is not owned: the store must outlive its use here, and null brings the fallback
// back.
void SettingsStore::SetCurrent(SettingsStore* store) {
    CurrentStore() = store;
}

}  // namespace engine
