#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "economy/Data.h"

// The save file's text form: pretty-printed JSON with the keys in field order
// and kinds as integers. The reader takes back exactly what the writer writes
// and reports, rather than trusts, anything else.
class SaveFileFormat {
  public:
    struct ReadResult {
        bool ok = false;                   // the file's structure is usable
        Data data;                         // valid records and flags (when ok)
        std::string error;                 // why the file as a whole is unusable
        std::vector<std::string> dropped;  // records skipped, one line each
        std::vector<std::string> clamped;  // records kept with a count or level clamped
    };

    static std::string Write(const Data& data);
    static ReadResult Read(std::string_view text);
};
