/*
 * Checks the settings database, atomic file replacement and the choice and creation of the data
 * directory against real files. Most tests use a fixture that gives each its own temporary
 * directory, then close and reopen a store or list the directory to see what really reached the
 * disk. Some go round the engine's own interface, with raw SQLite calls, a killed child process or
 * a simulated cut-off during a write, to produce states that normal calls would not. Process-wide
 * state such as environment variables, the umask and the write cut-off is put back afterwards,
 * because later tests share the process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/DataDir.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/LogCapture.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "pb-storage-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and tmpl
        // holds the real name only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        eng::Log::SetEcho(false);
    }
    void TearDown() override {
        // The cut-off outlives the test that set it. TearDown also runs after a failed ASSERT has
        // left the test body early, so no later test inherits it.
        eng::SetAtomicWriteCutoff(eng::AtomicWriteStep::None);
        eng::Log::SetEcho(true);
        fs::remove_all(dir_);
    }
    // Anything besides the named files is debris a write left behind.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to be comparable with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

using SettingsStoreTest = TempDirTest;

// The defaults passed here (-1 and "?") differ from the values under test, so a missing key or a
// wrong type fails instead of matching by chance.
void ExpectValue(const SettingsStore& s, const std::string& key, const SettingsStore::Value& v) {
    if (auto* i = std::get_if<int>(&v)) {
        EXPECT_EQ(s.GetInt(key, -1), *i) << key;
    } else if (auto* f = std::get_if<float>(&v)) {
        EXPECT_EQ(s.GetFloat(key, -1.f), *f) << key;
    } else {
        EXPECT_EQ(s.GetString(key, "?"), std::get<std::string>(v)) << key;
    }
}

// A variant holds one alternative at a time, so exactly one of the three setters runs.
void Put(SettingsStore& s, const std::string& key, const SettingsStore::Value& v) {
    if (auto* i = std::get_if<int>(&v)) s.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) s.SetFloat(key, *f);
    if (auto* t = std::get_if<std::string>(&v)) s.SetString(key, *t);
}

// The values cover the edges: the smallest int, written as a subtraction because 2147483648 does
// not fit an int, an empty string that must differ from an absent key, and UTF-8 and quotes that
// would break SQL built by pasting text.
const std::vector<std::pair<std::string, SettingsStore::Value>> kValues = {
    {"Money", 1234},
    {"Negative", -2147483647 - 1},
    {"BarProgress", 0.6f},
    {"CurrentSecondsAlchimy", 28799.25f},
    {"LastSession", std::string("2024-05-01T10:00:00")},
    {"Empty", std::string()},
    {"Unicode \xF0\x9F\x8D\xB3", std::string("caf\xC3\xA9 'quoted' \"too\"")},
};

TEST_F(SettingsStoreTest, KeepsTypesAcrossCloseAndReopen) {
    const fs::path db = dir_ / "settings.db";
    {
        SettingsStore s;
        std::string err;
        ASSERT_TRUE(s.Open(db, &err)) << err;
        for (const auto& [k, v] : kValues) Put(s, k, v);
        Put(s, "Money", 99);  // overwrite keeps one row
        // Read before closing, so the values are checked in the live store as well as after the
        // reopen below.
        for (const auto& [k, v] : kValues) ExpectValue(s, k, k == "Money" ? SettingsStore::Value(99) : v);
    }
    SettingsStore s;
    std::string err;
    ASSERT_TRUE(s.Open(db, &err)) << err;
    for (const auto& [k, v] : kValues) {
        EXPECT_TRUE(s.HasKey(k)) << k;
        ExpectValue(s, k, k == "Money" ? SettingsStore::Value(99) : v);
    }
    const auto all = s.All();
    // Equal sizes prove that overwriting Money did not add a second row.
    ASSERT_EQ(all.size(), kValues.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.key < b.key; }));
    // The numbering of the type enum has to match the order of the alternatives in Value.
    // Reordering either one alone breaks this.
    for (const auto& e : all) EXPECT_EQ(static_cast<size_t>(e.type), e.value.index()) << e.key;
}

TEST_F(SettingsStoreTest, FloatsAreStoredAsTheDecimalTheyShow) {
    const fs::path db = dir_ / "settings.db";
    struct Case {
        const char* key;
        float value;
        double stored;  // what a reader of the file sees
    };
    // Widened directly to double, this sum would be about 0.3000000119. The file must hold 0.3
    // instead, the double nearest to the shortest decimal that still identifies the float.
    const float jar = 0.15f + 0.15f;  // the tips jar after two customers
    const Case cases[] = {
        {"tip", 0.15f, 0.15},
        {"jar", jar, 0.3},
        {"bar", 0.2f, 0.2},
        {"brew", 28800.0f, 28800.0},
        {"tiny", 1e-7f, 1e-7},
        {"negative", -2.5f, -2.5},
        {"huge", FLT_MAX, 3.4028235e38},
    };
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db, nullptr));
        for (const Case& c : cases) s.SetFloat(c.key, c.value);
    }
    // Reads the column through SQLite directly, because GetFloat returns a float and would hide
    // the extra digits.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    for (const Case& c : cases) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT fval FROM kv WHERE key = ?1", -1, &st, nullptr), SQLITE_OK);
        // SQLITE_STATIC tells SQLite not to copy the text, which is fine here because the keys are
        // string literals and outlive the statement.
        sqlite3_bind_text(st, 1, c.key, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << c.key;
        // Compares doubles exactly on purpose; a tolerance would accept the widened float.
        EXPECT_EQ(sqlite3_column_double(st, 0), c.stored) << c.key;
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    // And every one reads back as the very float written.
    SettingsStore s;
    ASSERT_TRUE(s.Open(db, nullptr));
    for (const Case& c : cases) EXPECT_EQ(s.GetFloat(c.key, -1.0f), c.value) << c.key;
}

TEST_F(SettingsStoreTest, AbsentOrOtherTypeReadsTheDefault) {
    SettingsStore s;
    ASSERT_TRUE(s.OpenInMemory());
    s.SetInt("i", 7);
    s.SetFloat("f", 1.5f);
    s.SetString("t", "12");

    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.GetInt("missing", 100), 100);
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetFloat("missing", 28800.f), 28800.f);
    EXPECT_EQ(s.GetString("missing", "d"), "d");

    // No conversion between number types either: the stored int 7 is not read as 7.0 but gives the
    // default.
    EXPECT_EQ(s.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("t", -1), -1);  // a numeric text is still text
    EXPECT_EQ(s.GetFloat("t", -1.f), -1.f);

    s.SetString("i", "now text");  // a write may change a key's type
    EXPECT_EQ(s.GetInt("i", -1), -1);
    EXPECT_EQ(s.GetString("i"), "now text");
}

TEST_F(SettingsStoreTest, DeletesPersist) {
    const fs::path db = dir_ / "settings.db";
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db, nullptr));
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetInt("c", 3);
        s.DeleteKey("a");
        // Deleting an absent key does nothing and leaves the others alone.
        s.DeleteKey("never-there");
        EXPECT_FALSE(s.HasKey("a"));
    }
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db, nullptr));
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("b"), 2);
        // Checked in this connection and again after another reopen, so clearing must reach the
        // file and not just memory.
        s.DeleteAll();
        EXPECT_TRUE(s.All().empty());
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(db, nullptr));
    EXPECT_TRUE(s.All().empty());
}

// A killed process never closes the database; the committed write must still be there.
TEST_F(SettingsStoreTest, WriteSurvivesAKilledProcess) {
    const fs::path db = dir_ / "settings.db";
    // The writes need a process of their own, since SIGKILL ends it without running destructors
    // and so without closing the database.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore s;
        // The child leaves through _exit, never by returning, or it would carry on running the
        // test program as a second copy.
        if (!s.Open(db, nullptr)) _exit(1);
        s.SetInt("Money", 42);
        s.SetString("LastSession", "2024-05-01T10:00:00");
        raise(SIGKILL);
        // Reached only if raise fails. The parent then sees a normal exit instead of a signal and
        // stops at its check.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child failed before the kill";
    // No clean close happened, so the writes live only in the write-ahead log.
    ASSERT_TRUE(fs::exists(dir_ / "settings.db-wal"));
    // Has to be looked at before the store is opened again, because SQLite may fold the log into
    // the database and delete it when the last connection closes.
    EXPECT_GT(fs::file_size(dir_ / "settings.db-wal"), 0u);

    SettingsStore s;
    std::string err;
    // Opening replays the committed entries from the log.
    ASSERT_TRUE(s.Open(db, &err)) << err;
    EXPECT_EQ(s.GetInt("Money"), 42);
    EXPECT_EQ(s.GetString("LastSession"), "2024-05-01T10:00:00");
}

TEST_F(SettingsStoreTest, SecondConnectionSeesWritesAtOnce) {
    const fs::path db = dir_ / "settings.db";
    SettingsStore first, second;
    ASSERT_TRUE(first.Open(db, nullptr));
    first.SetInt("Energy", 55);
    ASSERT_TRUE(second.Open(db, nullptr));
    // Another connection sees only committed data, so SetInt must have committed before it
    // returned, while the first store is still open.
    EXPECT_EQ(second.GetInt("Energy", 100), 55);
    second.SetInt("Energy", 60);  // the first holds no lock that would block this
    EXPECT_EQ(second.GetInt("Energy", 100), 60);
}

TEST_F(SettingsStoreTest, UnopenableStoreIsReportedAndStaysUsable) {
    {
        FILE* f = fopen((dir_ / "garbage.db").c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Writes 200 times 23 bytes, 4600 in all. That is well beyond SQLite's 100-byte header, so
        // the file is judged by its content and not taken for an empty new database.
        for (int i = 0; i < 200; ++i) fputs("this is not a database ", f);
        fclose(f);
    }
    struct Case {
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {dir_ / "garbage.db", "not a database"},
        {dir_ / "missing" / "settings.db", "unable to open"},
        {dir_, "unable to open"},
    };
    for (const auto& c : cases) {
        SettingsStore s;
        std::string err;
        EXPECT_FALSE(s.Open(c.path, &err)) << c.path;
        // The message has to name both the path and the cause, so that a user can tell which file
        // is at fault.
        EXPECT_NE(err.find(c.path.string()), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_FALSE(s.IsOpen());
        // A store that failed to open acts as an empty one, so reads give their defaults and
        // writes last as long as the object.
        EXPECT_EQ(s.GetInt("Money", 5), 5);
        s.SetInt("Money", 6);  // memory only, but no crash
        EXPECT_EQ(s.GetInt("Money", 5), 6);
    }
    // Open does not create missing parent directories, even on its way to failing.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// Rows edited by hand must not crash the reader or leak through as the wrong type; an integer past
// the int range saturates, so what reads it clamps it as it clamps any other value.
TEST_F(SettingsStoreTest, HandEditedRowsReadAsAbsentOrSaturated) {
    const fs::path db = dir_ / "settings.db";
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(db, nullptr));
        // Opening and writing once creates the kv table that the raw inserts below rely on.
        s.SetInt("good", 1);
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    // The second value is the type number, 0 for int and 2 for text as the rows use them. The rows
    // cover integers outside the int range, unknown types 7 and 9, text with a NULL value, an int
    // row holding text, and a key containing a line break.
    ASSERT_EQ(sqlite3_exec(raw,
                           "INSERT INTO kv VALUES('huge', 0, 99999999999, NULL, NULL);"
                           "INSERT INTO kv VALUES('tiny', 0, -99999999999, NULL, NULL);"
                           "INSERT INTO kv VALUES('weird', 7, 1, NULL, NULL);"
                           "INSERT INTO kv VALUES('nulltext', 2, NULL, NULL, NULL);"
                           "INSERT INTO kv VALUES('textint', 0, 'abc', NULL, NULL);"
                           "INSERT INTO kv VALUES('two' || char(10) || 'lines', 9, 1, NULL, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    // Set up before Open so that it also catches warnings raised while the store is being opened.
    eng::LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.Open(db, nullptr));
    EXPECT_EQ(s.GetInt("good"), 1);
    // 99999999999 is above 2147483647 and saturates. The default of 3 would show up if the row
    // were treated as absent.
    EXPECT_EQ(s.GetInt("huge", 3), INT_MAX);
    EXPECT_EQ(s.GetInt("tiny", 3), INT_MIN);
    EXPECT_FALSE(s.HasKey("weird"));
    // A text row with NULL counts as present but empty, so the default "d" is not used.
    EXPECT_EQ(s.GetString("nulltext", "d"), "");
    EXPECT_FALSE(s.HasKey("textint"));
    EXPECT_TRUE(log.ContainsPart(eng::LogLevel::Warning, "'huge'"));
    // A key with a line break is named on one line, the break escaped.
    EXPECT_TRUE(log.ContainsPart(eng::LogLevel::Warning, "'two\\nlines'"));
    for (const eng::LogLine& l : log.Lines()) EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text;
    s.SetInt("huge", 4);  // rewriting repairs the row
    EXPECT_EQ(s.GetInt("huge"), 4);
}

TEST_F(SettingsStoreTest, GlobalStoreIsOneInstance) {
    // Kept in memory so that the shared store leaves nothing on disk.
    ASSERT_TRUE(eng::Settings().OpenInMemory());
    eng::Settings().SetInt("FirstGame", 1);
    SettingsStore& again = eng::Settings();
    EXPECT_EQ(again.GetInt("FirstGame"), 1);
    // The store is shared by the whole process, so closing it also keeps the key from showing up
    // in other tests.
    eng::Settings().Close();
    EXPECT_FALSE(eng::Settings().HasKey("FirstGame"));
}

using AtomicWriteTest = TempDirTest;

TEST_F(AtomicWriteTest, ReplacesContentAndKeepsThePreviousAsBackup) {
    const fs::path file = dir_ / "SaveJson.json";
    // The explicit length is needed because the string contains NUL bytes; without it the
    // constructor would stop after "a".
    const std::string binary("a\0b\nc\0", 6);
    const std::string big(20000, 'x');
    const std::string versions[] = {"{\"v\":1}", binary, "", big};

    // Starts empty because the first write has nothing to back up, and ReadBackup must report that
    // as nullopt.
    std::optional<std::string> previous;
    for (const auto& v : versions) {
        std::string err;
        ASSERT_TRUE(eng::WriteFileAtomic(file, v, &err)) << err;
        EXPECT_EQ(eng::ReadFile(file), v);
        // The backup trails by one version. After the third write the file is empty and the backup
        // holds the binary content. An empty file still reads as "", not as nullopt.
        EXPECT_EQ(eng::ReadBackup(file), previous);
        previous = v;
    }
    // Two names after four writes: backups do not pile up and no temporary file stays behind.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"SaveJson.json", "SaveJson.json.bak"}));
}

TEST_F(AtomicWriteTest, WriteCutOffBeforeTheRenameLeavesTheOldFile) {
    for (auto step : {eng::AtomicWriteStep::TempWritten, eng::AtomicWriteStep::BackupMade}) {
        SCOPED_TRACE(static_cast<int>(step));
        // A separate file per step keeps the backup of the first round from affecting the second.
        const fs::path file = dir_ / ("save" + std::to_string(static_cast<int>(step)) + ".json");
        ASSERT_TRUE(eng::WriteFileAtomic(file, "old", nullptr));

        // From here a write stops at the given step and returns false, leaving the directory as a
        // crash at that moment would.
        eng::SetAtomicWriteCutoff(step);
        std::string err;
        EXPECT_FALSE(eng::WriteFileAtomic(file, "new but cut off", &err));
        EXPECT_FALSE(err.empty());
        eng::SetAtomicWriteCutoff(eng::AtomicWriteStep::None);
        EXPECT_EQ(eng::ReadFile(file), "old");

        // The next write after the "crash" overwrites the stale temp file.
        ASSERT_TRUE(eng::WriteFileAtomic(file, "next", &err)) << err;
        EXPECT_EQ(eng::ReadFile(file), "next");
        // The backup is the last complete version; the text that was cut off never gets there.
        EXPECT_EQ(eng::ReadBackup(file), "old");
    }
    for (const auto& name : Listing()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(AtomicWriteTest, FailuresAreReportedCleanly) {
    std::string err;
    const fs::path missing = dir_ / "no-such-dir" / "SaveJson.json";
    EXPECT_FALSE(eng::WriteFileAtomic(missing, "x", &err));
    EXPECT_NE(err.find(missing.string()), std::string::npos) << err;
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;
    // The writer does not create parent directories; that is the job of EnsureDir.
    EXPECT_FALSE(fs::exists(dir_ / "no-such-dir"));

    fs::create_directory(dir_ / "adir");
    err.clear();
    // A directory cannot be replaced by a regular file, so the write must fail and take its
    // temporary file with it, which the listing below confirms.
    EXPECT_FALSE(eng::WriteFileAtomic(dir_ / "adir", "x", &err));
    EXPECT_NE(err.find("directory"), std::string::npos) << err;

    EXPECT_EQ(eng::ReadFile(missing), std::nullopt);
    EXPECT_EQ(eng::ReadFile(dir_ / "adir"), std::nullopt);
    EXPECT_EQ(eng::ReadBackup(dir_ / "never-written"), std::nullopt);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"adir"}));
}

// A broken backup slot must not cost the player the new save.
TEST_F(AtomicWriteTest, BackupFailureStillWritesTheFile) {
    const fs::path file = dir_ / "SaveJson.json";
    ASSERT_TRUE(eng::WriteFileAtomic(file, "old", nullptr));
    // Makes the backup path a directory with something in it, so it can be neither overwritten by
    // a file nor removed as an empty directory.
    fs::create_directories(eng::BackupPath(file) / "blocker");
    eng::LogCapture log;
    std::string err;
    ASSERT_TRUE(eng::WriteFileAtomic(file, "new", &err)) << err;
    EXPECT_EQ(eng::ReadFile(file), "new");
    EXPECT_TRUE(log.ContainsPart(eng::LogLevel::Warning, "backup"));
    for (const auto& name : Listing()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

// Sets or unsets environment variables for one scope.
class EnvGuard {
  public:
    void Set(const char* name, const char* value) {
        // Only the first Set for a name saves the old value. A second one would otherwise save the
        // guard's own value and restore that.
        if (!saved_.count(name)) {
            const char* old = getenv(name);
            // Copied into a string because the pointer from getenv may become invalid at the next
            // setenv. nullopt records that the variable was not set at all, which differs from
            // being empty.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataDirTest, ResolutionOrder) {
    struct Case {
        std::optional<std::string> cli;
        // In this and the two fields below, nullptr unsets the variable, while "" sets it to an
        // empty value.
        const char* own;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/cli", "/own", "/xdg", "/home/u", "/cli"},
        {std::nullopt, "/own", "/xdg", "/home/u", "/own"},
        {std::nullopt, nullptr, "/xdg", "/home/u", "/xdg/pocket-bistro"},
        {std::nullopt, nullptr, nullptr, "/home/u", "/home/u/.local/share/pocket-bistro"},
        // Empty values count as unset; a relative XDG_DATA_HOME is invalid.
        {"", "", "", "/home/u", "/home/u/.local/share/pocket-bistro"},
        {std::nullopt, nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/pocket-bistro"},
        {"rel/dir", nullptr, nullptr, "/home/u", "rel/dir"},
    };
    for (const auto& c : cases) {
        // Constructed inside the loop, so the real environment is back before the next case
        // starts.
        EnvGuard env;
        env.Set("POCKET_BISTRO_DATA", c.own);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        // The command line wins, then the app's own variable, both used as given, even a relative
        // path from the command line. XDG_DATA_HOME and HOME are only bases that get a
        // subdirectory added: "/xdg" becomes "/xdg/pocket-bistro".
        EXPECT_EQ(eng::ResolveDataDir(c.cli), fs::path(c.expected)) << c.expected;
    }
}

using EnsureDirTest = TempDirTest;

TEST_F(EnsureDirTest, CreatesPrivateDirectoriesAndKeepsExistingOnes) {
    const mode_t oldMask = umask(0);  // even a permissive umask must not widen the mode
    const fs::path deep = dir_ / "a" / "b" / "pocket-bistro";
    std::string err;
    // An EXPECT, not an ASSERT, because an early return here would skip restoring the umask for
    // the rest of the process.
    EXPECT_TRUE(eng::EnsureDir(deep, &err)) << err;
    umask(oldMask);
    // The parents made along the way must be as private as the last directory, so each level is
    // checked.
    for (const fs::path& p : {dir_ / "a", dir_ / "a" / "b", deep}) {
        struct stat st {};
        ASSERT_EQ(stat(p.c_str(), &st), 0) << p;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The mask 07777 keeps the setuid, setgid and sticky bits too, so the mode must be exactly
        // 0700.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << p;
    }
    EXPECT_TRUE(eng::EnsureDir(deep, &err)) << err;  // idempotent

    fs::create_directory(dir_ / "shared");
    // Set explicitly, because the mode create_directory gives depends on the current umask.
    chmod((dir_ / "shared").c_str(), 0755);
    // Appending "" leaves a trailing slash, which must not confuse the check. The mode stays 0755:
    // an existing directory is accepted as it is, not tightened.
    EXPECT_TRUE(eng::EnsureDir(dir_ / "shared" / "", &err)) << err;
    struct stat st {};
    ASSERT_EQ(stat((dir_ / "shared").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);

    ASSERT_TRUE(eng::WriteFileAtomic(dir_ / "file", "x", nullptr));
    err.clear();
    // A plain file in the middle of the path cannot hold a subdirectory, so the system's reason
    // must reach the caller.
    EXPECT_FALSE(eng::EnsureDir(dir_ / "file" / "sub", &err));
    EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
}

}  // namespace
