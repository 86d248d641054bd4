#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/SettingsDatabase.h"

namespace engine {

// The persistent store of the player's progress: ints and strings by key. Every value is read
// into memory when the store opens, so reads never touch the disk; writes only change memory
// until Flush. A damaged file is moved aside and the game starts from first-launch values; a
// stored value of the wrong kind or out of range costs only its key. When no file can be written
// the store keeps working in memory, and every Flush tries again and reports false; a file it
// could not read at start (another process held it too long) is never written over.
class SettingsStore {
public:
    using Value = SettingValue;
    using Entries = SettingEntries;

    enum class Saving {
        On,
        Off,  // another copy of the game saves to this file: read it, never write it
    };

    explicit SettingsStore(std::filesystem::path dbFile, Saving saving = Saving::On);
    static std::unique_ptr<SettingsStore> InMemory();

    // The process-wide store the game saves to; an in-memory one until the
    // application opens the real file.
    static SettingsStore& Current();
    static void SetCurrent(SettingsStore* store);

    bool HasKey(const std::string& key) const;
    bool HoldsInt(const std::string& key) const;
    // The fallback also answers for a key that holds the other kind.
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, std::string fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, std::string value);
    // Every key and its value, in key order.
    Entries Values() const { return Entries(values_.begin(), values_.end()); }
    // Forgets every key; the next Flush empties the file too.
    void DeleteAll();

    // Writes the changed keys in one transaction. On failure logs why, keeps the previous save
    // whole on disk and keeps the changes pending for the next Flush.
    bool Flush();

    // From a save that failed (or a file that can only be read) until one succeeds: the game tells
    // the player once that progress cannot be kept right now.
    bool SavesFailing() const { return savesFailing_; }
    // True once for each spell of failing saves, however many levels load while it lasts: the
    // player is told once, and again only after a save has worked in between.
    bool TakeFailureNotice();

    // After each successful flush, with every key and value in key order (for the trace).
    std::function<void(const Entries&)> onFlush;

private:
    void Set(const std::string& key, Value value);
    bool MoveDamagedFileAside(const std::string& reason);
    bool OpenForWriting();
    void Take(SettingsDatabase::Opened opened);
    void MarkFailing();

    std::filesystem::path file_;
    std::unique_ptr<SettingsDatabase> database_;  // null: kept in memory only
    std::map<std::string, Value> values_;
    std::set<std::string> changed_;
    bool clearOnFlush_ = false;
    bool readOnly_ = false;
    bool savesFailing_ = false;
    bool failureNoticeOwed_ = false;
    bool writes_ = true;     // false: nothing this run does reaches the file
    bool readSave_ = false;  // the values came from the file (or the file was empty)
};

}  // namespace engine
