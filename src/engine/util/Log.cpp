/*
 * Sends each log line to stderr, an open file and the registered captures, all from Log::Write.
 * Sinks, settings and repeat counts share one process-wide state behind a mutex. That mutex is not
 * recursive, so Failure and FlushRepeats release it before they call Write. Lines written before a
 * file is opened do not reach the file later.
 */
#include "engine/util/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/util/LogCapture.h"

namespace eng {

namespace {

// Captures are borrowed pointers, so each must be removed before it is destroyed. The transparent
// comparator lets Failure look up a string_view without building a string.
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    std::vector<LogCapture*> captures;
    // Failure kind -> repeats since the first was logged.
    std::map<std::string, long long, std::less<>> repeats;
};

// Built on first use, so logging already works while other static objects are being constructed.
LogState& State() {
    static LogState state;
    return state;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

}  // namespace

std::string OneLine(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be escaped as
        // control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += ch;
        }
        // Text of exactly `maxBytes` stays whole. The dots come on top of the limit: "abcdef" with
        // a limit of 4 becomes "abcd...".
        if (out.size() > maxBytes) {
            out.resize(maxBytes);
            out += "...";
            break;
        }
    }
    return out;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A string_view need not end in a null, so the length is passed to printf through %.*s.
    const int len = static_cast<int>(text.size());
    if (s.echo) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), len, text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s [%s] %.*s\n", Timestamp().c_str(), LogLevelName(level), len, text.data());
        // Flushed per line so a crash keeps everything up to it.
        std::fflush(s.file);
    }
    // Runs with the mutex held, so a capture must not log from Record or it would deadlock.
    for (LogCapture* c : s.captures) c->Record(level, text);
}

void Log::Failure(std::string_view kind, std::string_view text) {
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.repeats.find(kind);
        if (it != s.repeats.end()) {
            ++it->second;
            return;
        }
        // Stored as 0 because the first failure is logged in full: five of one kind give one line
        // and a count of 4.
        s.repeats.emplace(std::string(kind), 0);
    }
    Write(LogLevel::Error, text);
}

void Log::FlushRepeats() {
    std::map<std::string, long long, std::less<>> repeats;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // Taking the whole map also forgets the kinds, so the next failure of each is logged in
        // full again.
        repeats.swap(s.repeats);
    }
    for (const auto& [kind, n] : repeats)
        if (n > 0) Write(LogLevel::Error, kind + ": the same failure " + std::to_string(n) + " more times");
}

// The previous file is closed before the new one is tried, so after a false return no file is
// open.
bool Log::OpenFile(const std::filesystem::path& path, std::string* err) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    std::error_code ec;
    // For a missing file file_size returns the largest value and sets `ec`, so the size test alone
    // would pass; `!ec` stops the rename.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec) {
        std::filesystem::path old = path;
        old += ".1";
        std::filesystem::rename(path, old, ec);  // on failure the file just goes on growing
    }
    // Appends, and the "e" closes the descriptor on exec so child programs do not inherit it.
    s.file = std::fopen(path.c_str(), "ae");
    if (!s.file) {
        if (err) *err = "cannot open log file '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

bool Log::IsFileOpen() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

bool Log::Echo() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

void Log::AddCapture(LogCapture* capture) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(capture);
}

void Log::RemoveCapture(LogCapture* capture) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Removes by value, so captures may end in any order.
    std::erase(s.captures, capture);
}

}  // namespace eng
