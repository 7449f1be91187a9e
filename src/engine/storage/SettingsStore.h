#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Persistent typed key-value store. Reads come from an in-process cache;
// every write goes to SQLite at once (WAL, synchronous=NORMAL: a committed
// write survives a process crash; a power loss may drop the last commits but
// never tears the store). While no database is open the store still works,
// in memory only.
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

  private:
    bool OpenDb(const std::string& name, const std::filesystem::path& shownPath, std::string* err);
    bool SetJournal(bool onDisk, std::string* err);
    bool Exec(const char* sql, std::string* err);
    bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string* err);
    bool LoadAll(std::string* err);
    void Store(std::string_view key, Value value);
    void RunWrite(sqlite3_stmt* stmt, std::string_view key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> cache_;
};

// The store the running game opens at start-up; game code reads it everywhere.
// The game context installs its own; without one a process-wide store serves.
SettingsStore& Settings();
void InstallSettings(SettingsStore* store);

}  // namespace eng
