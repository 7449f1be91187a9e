/*
 * Appends analytics records to a file in the data directory, one JSON object a line, and masks
 * tokens for display.
 */
#include "analytics/AnalyticsSink.h"

#include <fstream>

#include "core/GameEnv.h"
#include "engine/storage/DateTime.h"
#include "engine/util/Log.h"

std::filesystem::path AnalyticsSink::FilePath() {
    return GameEnv::DataDir() / kFileName;
}

void AnalyticsSink::Write(const nlohmann::json& record) {
    // Works on a copy, so the caller's record keeps its content; a "time" already in it is
    // replaced in the line.
    nlohmann::json line = record;
    line["time"] = eng::DateTime::Now().ToString();
    std::ofstream out(FilePath(), std::ios::app);
    if (!out) {
        // Every event would fail the same way: said once, the rest counted.
        eng::Log::Failure("analytics write", "analytics: cannot write " + FilePath().string());
        return;
    }
    out << line.dump() << '\n';
}

// A 12-character token becomes eight stars and its last four characters; four or fewer become
// stars alone, or they would show whole.
std::string AnalyticsSink::MaskToken(const std::string& token) {
    if (token.size() <= 4) return std::string(token.size(), '*');
    return std::string(token.size() - 4, '*') + token.substr(token.size() - 4);
}
