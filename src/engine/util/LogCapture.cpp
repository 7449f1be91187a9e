/*
 * Keeps a copy of each line logged during its lifetime: the constructor registers it with Log,
 * Log::Write calls Record under the log's mutex, and the Contains methods search the copies.
 */
#include "engine/util/LogCapture.h"

#include <algorithm>

namespace eng {

LogCapture::LogCapture() {
    Log::AddCapture(this);
}

LogCapture::~LogCapture() {
    Log::RemoveCapture(this);
}

void LogCapture::Record(LogLevel level, std::string_view text) {
    // Copied, since the caller's text may be gone after the call.
    lines_.push_back({level, std::string(text)});
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::ContainsPart(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

}  // namespace eng
