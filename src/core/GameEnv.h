#pragma once
#include <filesystem>
#include <string>

// Settings the app fixes at start-up (command line and defaults). They live in
// the running game's context; without one, in a process-wide set.
class GameEnv {
  public:
    struct Values {
        std::filesystem::path dataDir = ".";
        std::filesystem::path assetDir = PB_ASSET_DIR;
        bool devKeys = false;
        std::string token;
    };

    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path p);
    static const std::filesystem::path& AssetDir();
    static void SetAssetDir(std::filesystem::path p);
    static bool DevKeys();
    static void SetDevKeys(bool on);
    // Empty when none was given; the analytics layer then uses the one in analytics.json.
    static const std::string& AnalyticsToken();
    static void SetAnalyticsToken(std::string t);
};
