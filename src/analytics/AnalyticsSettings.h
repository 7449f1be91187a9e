#pragma once
#include <filesystem>
#include <string>

// The analytics clients' settings from assets/analytics.json, so no token is built
// into the program: the attribution app token (12 lowercase letters and digits).
// The command line's --analytics-token takes its place for one run.
struct AnalyticsSettings {
    std::string AppToken;

    // The shape every app token has, from the file or the command line.
    static bool IsTokenShape(const std::string& token);
    static bool Parse(const std::string& text, const std::string& file, AnalyticsSettings& out,
                      std::string* err);
    static bool LoadFile(const std::filesystem::path& path, AnalyticsSettings& out, std::string* err);
    // Reads <assetDir>/analytics.json once per process (start-up checks it before any scene).
    static bool Load(const std::filesystem::path& assetDir, std::string* err);
    // The loaded settings; bad content read late is fatal (logged, exit status 3).
    static const AnalyticsSettings& Content();
};
