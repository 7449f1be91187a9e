#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The double a float stands for in decimal: 0.15f is 0.15, not 0.15000000596046448.
// Reads back as the same float; used where a float leaves the game (store, dumps).
double FloatAsDecimal(float value);

// Persistent typed key-value store. Reads come from an in-process cache;
// every write goes to SQLite at once (WAL, synchronous=NORMAL: a committed
// write survives a process crash; a power loss may drop the last commits but
// never tears the store). While no database is open the store still works,
// in memory only.
//
// A write the database refuses (locked by another process, read-only, disk
// full) never waits and is never dropped: the key is kept as pending, later
// writes join it, and RetryPending writes them all in one transaction at most
// once a second. Flush makes a last, waiting attempt at exit.
class SettingsStore {
  public:
    enum class Type { Int = 0, Float = 1, Text = 2 };
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Type type;
        Value value;
    };

    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool Open(const std::filesystem::path& path, std::string* err);
    bool OpenInMemory(std::string* err = nullptr);
    // Drops the connection and the cached values.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

    // A key that is absent or holds another type reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string def = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every entry, ordered by key.
    std::vector<Entry> All() const;

    // Retries pending writes when a second has passed since the last attempt (or `force`).
    void RetryPending(bool force = false);
    // A last attempt that may wait up to `waitMs` for a lock; true when nothing is left unsaved.
    bool Flush(int waitMs);
    // Keys whose latest value is not on disk yet.
    size_t PendingCount() const { return pending_.size() + (pendingWipe_ ? 1 : 0); }
    const std::string& LastWriteError() const { return lastWriteError_; }

  private:
    bool OpenDb(const std::string& name, const std::filesystem::path& shownPath, std::string* err);
    bool SetJournal(bool onDisk, std::string* err);
    bool Exec(const char* sql, std::string* err);
    bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string* err);
    bool LoadAll(std::string* err);
    void Store(std::string_view key, Value value);
    // Writes the cached value of `key` (or deletes it when absent); false with lastWriteError_ set.
    bool WriteKey(std::string_view key);
    bool Step(sqlite3_stmt* stmt);
    void Wrote(std::string_view key, bool ok);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> cache_;
    std::set<std::string, std::less<>> pending_;
    bool pendingWipe_ = false;
    std::chrono::steady_clock::time_point lastRetry_{};
    std::string lastWriteError_;
};

// The store the running game opens at start-up; game code reads it everywhere.
// The game context installs its own; without one a process-wide store serves.
SettingsStore& Settings();
void InstallSettings(SettingsStore* store);

}  // namespace eng
