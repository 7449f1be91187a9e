/*
 * Keeps typed settings in an in-memory map and mirrors changes to a single SQLite table. Opening
 * loads the table into the map, and from then on the getters read memory alone. A setter or delete
 * changes the map first and then has the database copy that key's current state from it, so the
 * queue of failed writes holds keys without values. While anything is queued, new changes join the
 * queue, and a retry replays a pending wipe and then the queued keys in one transaction. A caller
 * has to drive the retries and flush before closing, because closing discards the queue.
 */
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <cstdlib>

#include "engine/util/Log.h"

namespace eng {

namespace {

// `type` holds the index of the value's alternative: 0 int, 1 float, 2 text. It tells which of
// ival, fval and tval to read; the other two stay NULL in rows written here.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, ival INTEGER, fval REAL, "
    "tval TEXT)";
// Replaces the whole row, so a key that changes from int to text keeps no old ival.
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO kv(key, type, ival, fval, tval) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";

// The length is passed explicitly, so the view needs no terminator.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC is safe: the statement is stepped and reset before the view can change.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

// 0.15f prints as "0.15", which parses to the double 0.15 and narrows back to the same float. A
// plain widening would store 0.15000000596046448.
double FloatAsDecimal(float value) {
    // One byte is held back from to_chars, which writes no terminator; strtod needs one.
    char buf[32];
    // Shortest digits that read back as this float.
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (r.ec != std::errc()) return double(value);
    *r.ptr = '\0';
    const double d = std::strtod(buf, nullptr);
    // Falls back to plain widening when the parsed number is not the same float: for a NaN, which
    // equals nothing, or under a locale where strtod does not take '.' as the decimal point.
    return float(d) == value ? d : double(value);
}

SettingsStore::~SettingsStore() {
    Close();
}

bool SettingsStore::Open(const std::filesystem::path& path, std::string* err) {
    return OpenDb(path.string(), path, err);
}

bool SettingsStore::OpenInMemory(std::string* err) {
    return OpenDb(":memory:", ":memory:", err);
}

// `name` is what SQLite opens and `shownPath` is what Path() and error messages report. Any
// earlier connection and its cache are dropped first, even if the new open then fails; after a
// failure the store is empty and works in memory.
bool SettingsStore::OpenDb(const std::string& name, const std::filesystem::path& shownPath,
                           std::string* err) {
    Close();
    std::string why;
    // The reason is already copied into `why`, since Close frees the connection that owns SQLite's
    // message.
    auto fail = [&] {
        if (err) *err = "cannot open settings store '" + shownPath.string() + "': " + why;
        Close();
        return false;
    };
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    int rc = sqlite3_open_v2(name.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the detailed message and has
        // to be closed; it is null when SQLite could not allocate one.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return fail();
    }
    sqlite3_extended_result_codes(db_, 1);
    // Opening happens before the first frame, so it may wait for another holder of the lock.
    sqlite3_busy_timeout(db_, 2000);
    // The journal-mode switch is the first read of the file, so a non-database fails here.
    if (!SetJournal(name != ":memory:", &why) || !Exec(kSchema, &why) || !Prepare(kUpsert, &upsert_, &why) ||
        !Prepare(kDelete, &delete_, &why) || !Prepare(kDeleteAll, &deleteAll_, &why) || !LoadAll(&why)) {
        return fail();
    }
    path_ = shownPath;
    // From here on a lock never stalls a frame: a busy write is kept and retried.
    sqlite3_busy_timeout(db_, 0);
    return true;
}

void SettingsStore::Close() {
    // Pending writes are the caller's to flush (the app does at exit and reports what is left).
    pending_.clear();
    pendingWipe_ = false;
    lastWriteError_.clear();
    // Statements go before the connection they belong to. Finalizing null does nothing, so this
    // also works after a partly failed open or a second Close.
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    cache_.clear();
}

bool SettingsStore::SetJournal(bool onDisk, std::string* err) {
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare("PRAGMA journal_mode=WAL", &stmt, err)) return false;
    const int rc = sqlite3_step(stmt);
    std::string mode;
    if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(stmt, 0)) mode = reinterpret_cast<const char*>(t);
    } else if (err) {
        *err = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return false;
    if (!onDisk || mode == "wal") return Exec("PRAGMA synchronous=NORMAL", err);
    // A rollback journal needs FULL to stay whole across a power loss.
    Log::Warning("settings: WAL unavailable, journal mode is " + mode);
    return Exec("PRAGMA synchronous=FULL", err);
}

bool SettingsStore::Exec(const char* sql, std::string* err) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        if (err) *err = msg ? msg : sqlite3_errmsg(db_);
        // SQLite allocated the message, so it must be released with sqlite3_free; null is
        // accepted.
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool SettingsStore::Prepare(const char* sql, sqlite3_stmt** stmt, std::string* err) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
        if (err) *err = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// A row that does not fit is skipped or clamped and loading goes on; an error from SQLite itself
// fails the whole open.
bool SettingsStore::LoadAll(std::string* err) {
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare("SELECT key, type, ival, fval, tval FROM kv", &stmt, err)) return false;
    cache_.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // SQLite allows NULL in a TEXT primary key, so a row may have no key.
        if (!k) continue;
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
        // Rows edited by hand may not fit; such a key reads as absent until rewritten.
        // A hand-edited key may hold a line break or escape codes: the log line stays one line.
        const std::string shown = OneLine(key);
        auto ignore = [&](const char* why) {
            Log::Warning("settings: '" + shown + "' " + why + ", ignored");
        };
        if (type == static_cast<int>(Type::Int)) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER) {
                ignore("holds no integer");
            } else if (v < INT_MIN || v > INT_MAX) {
                // Saturated, so the reader's own clamp then applies: a huge balance or day stays huge.
                Log::Warning("settings: '" + shown + "' is out of range, read as " +
                             (v < INT_MIN ? "the lowest" : "the highest") + " integer");
                // For example, 3000000000 is cached as 2147483647. The row itself keeps its number
                // until the key is set again.
                cache_[key] = v < INT_MIN ? INT_MIN : INT_MAX;
            } else {
                cache_[key] = static_cast<int>(v);
            }
        } else if (type == static_cast<int>(Type::Float)) {
            const int col = sqlite3_column_type(stmt, 3);
            if (col == SQLITE_FLOAT || col == SQLITE_INTEGER) {
                cache_[key] = static_cast<float>(sqlite3_column_double(stmt, 3));
            } else {
                ignore("holds no number");
            }
        } else if (type == static_cast<int>(Type::Text)) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4));
            // NULL text loads as an empty string, so the key still counts as present.
            cache_[key] =
                t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(stmt, 4))) : std::string();
        } else {
            ignore("has an unknown type");
        }
    }
    if (rc != SQLITE_DONE && err) *err = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    // No conversion between types: a key stored as the float 3.0 gives `def` here.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

// The cache must change before the write, because WriteKey takes the value from there.
void SettingsStore::Store(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second = std::move(value);
    } else {
        cache_.emplace(std::string(key), std::move(value));
    }
    // With anything pending, the direct write is skipped and the key is queued. Otherwise a value
    // written ahead of a pending wipe would be erased when the wipe is replayed.
    if (db_) Wrote(key, PendingCount() == 0 && WriteKey(key));
}

void SettingsStore::DeleteKey(std::string_view key) {
    // Absence from the cache is what makes WriteKey, now or on a later retry, delete the row.
    if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
    if (db_) Wrote(key, PendingCount() == 0 && WriteKey(key));
}

void SettingsStore::DeleteAll() {
    cache_.clear();
    if (!db_) return;
    // The wipe supersedes writes queued before it. Keys set afterwards queue behind it if it
    // fails.
    pending_.clear();
    pendingWipe_ = !Step(deleteAll_);
    if (pendingWipe_) Log::Failure("settings write", "settings: cannot write: " + lastWriteError_);
}

// While earlier writes wait, a new one joins them instead of failing on its own.
void SettingsStore::Wrote(std::string_view key, bool ok) {
    if (ok) return;
    // The first failure starts the retry timer and is logged; keys that join later do neither.
    const bool first = PendingCount() == 0;
    // A key set three times while waiting is queued once, and the retry writes its latest cached
    // value.
    pending_.emplace(key);
    if (first) {
        lastRetry_ = std::chrono::steady_clock::now();
        Log::Failure("settings write", "settings: cannot write '" + std::string(key) +
                                           "': " + lastWriteError_ + "; kept and retried");
    }
}

bool SettingsStore::Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) lastWriteError_ = sqlite3_errmsg(db_);
    // Readies the statement for reuse and drops the bound text pointers, which are valid just for
    // this call. Cleared parameters read as NULL, which WriteKey relies on for the value columns
    // it leaves unbound.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool SettingsStore::WriteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        BindText(delete_, 1, key);
        return Step(delete_);
    }
    const Value& value = it->second;
    BindText(upsert_, 1, key);
    // The variant's order, the Type enum and the stored number must stay in step; reordering one
    // would misread existing files.
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *i);
    if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 4, FloatAsDecimal(*f));
    if (const std::string* t = std::get_if<std::string>(&value)) BindText(upsert_, 5, *t);
    return Step(upsert_);
}

void SettingsStore::RetryPending(bool force) {
    if (!db_ || PendingCount() == 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastRetry_ < std::chrono::seconds(1)) return;
    // Set before the attempt, so a failed one also waits a second before the next unforced try.
    lastRetry_ = now;
    std::string why;
    // IMMEDIATE takes the write lock up front, so a database locked by another writer is refused
    // here, before any change is made.
    if (!Exec("BEGIN IMMEDIATE", &why)) {
        lastWriteError_ = why;
        Log::Failure("settings write", "settings: cannot write: " + why);
        return;
    }
    // The wipe runs first, since the queued keys were changed after it.
    bool ok = !pendingWipe_ || Step(deleteAll_);
    for (auto k = pending_.begin(); ok && k != pending_.end(); ++k) ok = WriteKey(*k);
    if (ok && !Exec("COMMIT", &why)) {
        lastWriteError_ = why;
        ok = false;
    }
    if (!ok) {
        // Undoes the partial batch; the queue is untouched, so the next retry repeats it whole.
        // The null error argument keeps the original cause in lastWriteError_.
        Exec("ROLLBACK", nullptr);
        Log::Failure("settings write", "settings: cannot write: " + lastWriteError_);
        return;
    }
    Log::Warning("settings: " + std::to_string(PendingCount()) + " delayed writes saved");
    pending_.clear();
    pendingWipe_ = false;
}

// With no database open there is nothing to save, so the result is true.
bool SettingsStore::Flush(int waitMs) {
    if (!db_) return true;
    if (PendingCount() == 0) return true;
    sqlite3_busy_timeout(db_, waitMs);
    RetryPending(true);
    // Back to no waiting, whether or not the attempt succeeded, so later writes do not stall.
    sqlite3_busy_timeout(db_, 0);
    return PendingCount() == 0;
}

std::vector<SettingsStore::Entry> SettingsStore::All() const {
    std::vector<Entry> out;
    out.reserve(cache_.size());
    for (const auto& [key, value] : cache_) {
        out.push_back({key, static_cast<Type>(value.index()), value});
    }
    return out;
}

namespace {
// Not owned: the installer must keep the store alive while it is installed.
SettingsStore* g_installedSettings = nullptr;
}

SettingsStore& Settings() {
    if (g_installedSettings) return *g_installedSettings;
    // Created on the first call that finds nothing installed. It works in memory until someone
    // opens it.
    static SettingsStore store;
    return store;
}
// Null switches back to the process-wide store. References obtained from Settings() earlier keep
// pointing at the previous one, and no values are carried over.
void InstallSettings(SettingsStore* store) {
    g_installedSettings = store;
}

}  // namespace eng
