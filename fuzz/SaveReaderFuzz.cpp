// The save reader on any bytes: never a crash or a sanitizer report, and what
// it accepts the writer writes back in a form the reader takes whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/SaveFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SaveFileFormat::ReadResult res = SaveFileFormat::Read(text);
    if (!res.ok) {
        if (res.error.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = SaveFileFormat::Write(res.data);
    const SaveFileFormat::ReadResult back = SaveFileFormat::Read(written);
    if (!back.ok || !back.dropped.empty() || !back.clamped.empty()) __builtin_trap();
    if (SaveFileFormat::Write(back.data) != written) __builtin_trap();
    return 0;
}
