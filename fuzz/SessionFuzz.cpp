// The session recording reader on any bytes: never a crash or a sanitizer
// report, a refusal is one line, and what it accepts stays within the limits
// and reads back the same once written again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptRunner.h"
#include "app/SessionFile.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool InSegment(const SessionFile& s, const SessionFile::Segment& seg) {
    return std::size_t(seg.first) + seg.count <= s.events.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SessionFile s;
    std::string err;
    if (!SessionFile::Parse(text, s, &err)) {
        Check(!err.empty() && err.find('\n') == std::string::npos);
        return 0;
    }
    Check(InSegment(s, s.boot) && InSegment(s, s.end));
    for (const SessionFile::Segment& f : s.frames) {
        Check(InSegment(s, f));
        Check(std::isfinite(f.step) && f.step >= 0.0 && f.step <= SessionFile::kMaxStep);
    }
    for (const SessionEvent& e : s.events) {
        Check(std::isfinite(e.pos.x) && std::isfinite(e.pos.y));
        Check(std::fabs(e.pos.x) <= ScriptCommand::kMaxCoordinate &&
              std::fabs(e.pos.y) <= ScriptCommand::kMaxCoordinate);
        if (e.kind == SessionEvent::Kind::Clock) Check(e.a >= 0 && std::size_t(e.a) < s.clocks.size());
        if (e.kind == SessionEvent::Kind::Key) Check(KeyName(eng::Key(e.a)) != nullptr);
        if (e.kind == SessionEvent::Kind::Screen)
            Check(e.a >= 1 && e.b >= 1 && e.a <= SessionFile::kMaxScreen && e.b <= SessionFile::kMaxScreen);
    }
    // The header written again reads back as the same header.
    SessionFile back;
    Check(SessionFile::Parse(SessionFile::HeaderText(s) + "boot\n", back, &err));
    Check(back.seed == s.seed && back.devKeys == s.devKeys && back.screen == s.screen);
    Check(back.content == s.content && back.save == s.save && back.saveBackup == s.saveBackup);
    Check(back.settings.size() == s.settings.size());
    for (std::size_t i = 0; i < s.settings.size(); ++i) {
        Check(back.settings[i].key == s.settings[i].key && back.settings[i].type == s.settings[i].type);
        const auto* f = std::get_if<float>(&s.settings[i].value);
        if (f && std::isnan(*f))
            Check(std::isnan(std::get<float>(back.settings[i].value)));
        else
            Check(back.settings[i].value == s.settings[i].value);
    }
    return 0;
}
