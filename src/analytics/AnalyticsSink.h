#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// The local destination of every analytics call: one JSON line per call in
// <data-dir>/analytics.jsonl. Nothing leaves the device.
class AnalyticsSink {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static std::filesystem::path FilePath();
    // Appends the record as one line; a write failure is logged, never fatal.
    static void Write(const nlohmann::json& record);
    // The token as logs may show it: only its last four characters.
    static std::string MaskToken(const std::string& token);
};
