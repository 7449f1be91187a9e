// The store and the save failing under the game: reset, locked, unwritable.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"

namespace {

// The game's data goes into the subfolder "d", which keeps it apart from the files a test puts
// beside it, such as err.txt or dump.json.
std::string DataArgs(const std::filesystem::path& dir) {
    return "--headless --seed 1 --data-dir " + (dir / "d").string();
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The records' counts and levels, the progress a reset must not cost.
std::string Records(const std::string& saveText) {
    // The false turns parse exceptions off, so a broken save yields a discarded value and a
    // comparable string instead of ending the test. An object without the key gives "null".
    auto j = nlohmann::json::parse(saveText, nullptr, false);
    if (j.is_discarded()) return "unreadable";
    return j["InfoWorkSpace"].dump();
}

// Another process holding the store's write lock.
struct StoreLock {
    sqlite3* db = nullptr;
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first access.
    // The transaction is never committed and holds nothing to write.
    explicit StoreLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // Closing the connection rolls the open transaction back and so drops the lock. Clearing db
    // makes further calls harmless, which the read loop below and the destructor rely on.
    void Release() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    ~StoreLock() { Release(); }
};

// Gives -1 when the store does not open or has no such key, so a missing value cannot pass for a
// balance of zero. The key is bound without a copy and must live until the statement is finalized.
long long StoredInt(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    long long v = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT ival FROM kv WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

}  // namespace

TEST(StoreFailure, ALostSettingsStoreKeepsTheExistingSave) {
    const auto dir = FreshDir("reset");
    ASSERT_EQ(RunProgram(dir, DataArgs(dir) + " --bot --levels 2").status, 0);
    const std::string before = Records(ReadWhole(dir / "d" / "SaveJson.json"));
    // Guards the comparisons below: without real progress in the save, "unreadable" or "null"
    // could equal itself and prove nothing.
    ASSERT_NE(before.find("\"CurrentCount\":1"), std::string::npos) << "the first levels count serves";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"zero-length store", [](const std::filesystem::path& db) { std::ofstream(db, std::ios::trunc); }},
        {"store removed", [](const std::filesystem::path& db) { std::filesystem::remove(db); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The side files belong to the old database and could hold pages of it, so they go before
        // the store is damaged. Removing one that does not exist is no error.
        for (const char* side : {"-wal", "-shm"})
            std::filesystem::remove(dir / "d" / ("settings.db" + std::string(side)));
        c.damage(dir / "d" / "settings.db");
        const ProgramResult r = RunProgram(dir, DataArgs(dir) + " --frames 30");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("settings were reset"), std::string::npos) << r.err;
        EXPECT_EQ(Records(ReadWhole(dir / "d" / "SaveJson.json")), before);
        // The backup has to match as well, since a run that saved fresh records could push the
        // good ones out of either file. The second case starts from what the first one left, so
        // the progress must survive two resets in a row.
        EXPECT_EQ(Records(ReadWhole(dir / "d" / "SaveJson.json.bak")), before);
    }
    std::filesystem::remove_all(dir);
}

TEST(StoreFailure, LockedStoreWritesAreKeptAndRetriedAndAnUnsavedExitFails) {
    const auto dir = FreshDir("locked");
    // A first run creates the store, so that the lock below is taken on a database the game has
    // already set up.
    ASSERT_EQ(RunProgram(dir, DataArgs(dir) + " --frames 2").status, 0);
    const auto db = dir / "d" / "settings.db";

    // Held for the whole run: the game plays on, then says once that the settings are not saved.
    {
        StoreLock lock(db);
        const ProgramResult r = RunProgram(dir, DataArgs(dir) + " --bot --levels 1");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("day 1:"), std::string::npos) << "play goes on while the store is locked";
        EXPECT_EQ(CountOf(r.err, "pocket-bistro: "), 1) << r.err;
        EXPECT_NE(r.err.find("settings could not be saved"), std::string::npos) << r.err;
        EXPECT_LE(CountOf(r.err, "database is locked"), 4) << "each kind of failure is logged once";
    }

    // Released while the game still runs: the kept writes reach the disk and the exit is clean.
    StoreLock lock(db);
    // popen hands over standard output alone, so the errors go to a file that can be shown if the
    // exit status is wrong.
    const std::string cmd =
        std::string(PB_BINARY) + " " + DataArgs(dir) + " --bot --levels 3 2>" + (dir / "err.txt").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        out += line;
        // The first line of output proves that the game is running, and the lock is dropped there.
        // On later lines the call does nothing. Reading on to the end also keeps the game from
        // blocking on a full pipe.
        lock.Release();
    }
    const int st = ::pclose(p);
    // pclose returns a wait status, not an exit code. A game killed by a signal becomes -1 and
    // fails the check.
    EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, 0) << ReadWhole(dir / "err.txt");
    const size_t last = out.rfind("balance ");
    ASSERT_NE(last, std::string::npos) << out;
    // The last balance printed is the one the store must hold. The 8 skips "balance " and stoll
    // stops at the first character that is no digit.
    EXPECT_EQ(StoredInt(db, "Money"), std::stoll(out.substr(last + 8))) << out;
    std::filesystem::remove_all(dir);
}

TEST(StoreFailure, UnwritableSaveIsNamedLoggedOnceAndFailsTheExit) {
    const auto dir = FreshDir("savedir");
    ASSERT_EQ(RunProgram(dir, DataArgs(dir) + " --frames 2").status, 0);
    std::filesystem::remove(dir / "d" / "SaveJson.json");
    std::filesystem::remove(dir / "d" / "SaveJson.json.bak");
    // A directory under the save's name makes the write fail even for a root user, whom file
    // permissions would not stop.
    std::filesystem::create_directory(dir / "d" / "SaveJson.json");
    // Saving every frame: hundreds of failed writes, one line for them.
    const ProgramResult r = RunProgram(dir, DataArgs(dir) + " --frames 300", "POCKET_BISTRO_SAVE_STRESS=1 ");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("SaveJson.json' is a directory"), std::string::npos) << r.err;
    // The path does exist, so calling it missing would send the player looking for the wrong
    // cause.
    EXPECT_EQ(r.err.find("SaveJson.json' is missing"), std::string::npos) << r.err;
    EXPECT_EQ(CountOf(r.err, "Save file not written"), 1) << r.err;
    EXPECT_NE(r.err.find("more times"), std::string::npos) << r.err;
    EXPECT_EQ(CountOf(r.err, "pocket-bistro: the save file could not be written"), 1) << r.err;
    const std::string log = ReadWhole(dir / "d" / "log.txt");
    EXPECT_EQ(CountOf(log, "Save file not written"), 1);
    std::filesystem::remove_all(dir);
}

TEST(StoreFailure, StateDumpEscapesInvalidUtf8AndLeavesNoBackup) {
    const auto dir = FreshDir("utf8");
    ASSERT_EQ(RunProgram(dir, DataArgs(dir) + " --frames 2").status, 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "d" / "settings.db").c_str(), &db), SQLITE_OK);
        // The casts store raw bytes as text without a check for valid UTF-8, which is how both a
        // key and a value come to hold bytes that JSON cannot carry.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT OR REPLACE INTO kv VALUES(CAST(X'4261644BFF' AS TEXT), 2, NULL, NULL, "
                               "CAST(X'C0AF2D80ED' AS TEXT))",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const auto dump = dir / "dump.json";
    // The second run writes over an existing dump, and that is when a backup could appear.
    for (int run = 0; run < 2; ++run) {
        const ProgramResult r = RunProgram(dir, DataArgs(dir) + " --frames 2 --dump-state " + dump.string());
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const auto j = nlohmann::json::parse(ReadWhole(dump), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    // Each invalid byte becomes a visible \x escape, while the valid hyphen between them stays as
    // it is. The parse above is a check too, as the parser rejects invalid UTF-8.
    EXPECT_EQ(j["settings"]["text"]["BadK\\xFF"], "\\xC0\\xAF-\\x80\\xED");
    EXPECT_FALSE(std::filesystem::exists(dump.string() + ".bak")) << "a dump is not a save";
    std::filesystem::remove_all(dir);
}

TEST(StoreFailure, ScriptsThatAreNoFilesOrTooLargeAreRefused) {
    const auto dir = FreshDir("scripts");
    {
        std::ofstream big(dir / "big.txt");
        // 100000 lines of 29 bytes make 2.9 million bytes, well past the limit of 1 MB.
        for (int i = 0; i < 100000; ++i) big << "frames 1   # padding padding\n";
    }
    { std::ofstream(dir / "drag.txt") << "wait 0.1\nframes 2\ndrag 0 0 500 500 1e7\n"; }
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::string script, says;
    };
    const Case cases[] = {
        {"/dev/zero", "is not a regular file"},
        {(dir / "folder").string(), "is a directory"},
        {(dir / "big.txt").string(), "is larger than 1 MB"},
        {(dir / "none.txt").string(), "is missing"},
        {(dir / "drag.txt").string(), "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ProgramResult r = RunProgram(dir, DataArgs(dir) + " --frames 5 --script " + c.script);
        // A refused script exits with 2, which sets it apart from the 1 of a run whose data could
        // not be saved.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    std::filesystem::remove_all(dir);
}
