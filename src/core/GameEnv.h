#pragma once
#include <filesystem>
#include <string>

// Process-wide settings the app fixes at start-up (command line and defaults).
class GameEnv {
  public:
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path p);
    static const std::filesystem::path& AssetDir();
    static void SetAssetDir(std::filesystem::path p);
    static bool DevKeys();
    static void SetDevKeys(bool on);
    // Empty when none was given; the analytics layer then uses its stored default.
    static const std::string& AnalyticsToken();
    static void SetAnalyticsToken(std::string t);
};
