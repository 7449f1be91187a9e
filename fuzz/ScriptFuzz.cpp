// The script parser on any bytes: never a crash or a sanitizer report, a
// refusal names its line, and what it accepts stays within the limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> cmds;
    std::string err;
    if (!ParseScript(text, cmds, &err)) {
        if (err.rfind("script line ", 0) != 0) __builtin_trap();
        return 0;
    }
    for (const ScriptCommand& c : cmds) {
        if (!std::isfinite(c.seconds) || c.seconds < 0 || c.frames < 0) __builtin_trap();
        if (c.kind == ScriptCommand::Kind::Drag && c.seconds > ScriptCommand::kMaxDragSeconds)
            __builtin_trap();
        if (!std::isfinite(c.a.x) || !std::isfinite(c.a.y) || !std::isfinite(c.b.x) || !std::isfinite(c.b.y))
            __builtin_trap();
    }
    return 0;
}
