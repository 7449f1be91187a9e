#pragma once

#include <string_view>
#include <vector>

#include "engine/util/Log.h"

namespace eng {

// Records every log line written while it is alive; captures may nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Whole-line match.
    bool Contains(LogLevel level, std::string_view text) const;
    // Substring match, for lines that carry paths or numbers.
    bool ContainsPart(LogLevel level, std::string_view fragment) const;
    void Clear() { lines_.clear(); }

    void Record(LogLevel level, std::string_view text);

  private:
    std::vector<LogLine> lines_;
};

}  // namespace eng
