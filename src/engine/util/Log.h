#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class LogCapture;

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

const char* LogLevelName(LogLevel level);

// Text from outside (content, a hand-edited file) made fit for one log line:
// control characters escaped (\n, \x1B...), cut after `maxBytes` with "...".
std::string OneLine(std::string_view text, std::size_t maxBytes = 400);

// Main-thread log: every line goes to stderr (unless echo is off), to the log
// file once one is open, and to every live LogCapture.
class Log {
  public:
    static void Debug(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // An error that may repeat every frame (a full disk, a locked store): the
    // first of each kind is logged, later ones only counted until FlushRepeats.
    static void Failure(std::string_view kind, std::string_view text);
    // Logs one line per kind with the count of repeats not shown, and resets them.
    static void FlushRepeats();

    // Appends to the file; a previously opened file is closed first. A file already past
    // kMaxFileBytes is moved aside to "<name>.1" (replacing the last one) and a new one begun,
    // so a game played for years keeps at most two files' worth of log.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
    static bool OpenFile(const std::filesystem::path& path, std::string* err = nullptr);
    static void CloseFile();
    static bool IsFileOpen();

    static void SetEcho(bool echo);
    static bool Echo();

  private:
    friend class LogCapture;
    static void AddCapture(LogCapture* capture);
    static void RemoveCapture(LogCapture* capture);
};

}  // namespace eng
