#include "core/GameEnv.h"

namespace {
struct EnvValues {
    std::filesystem::path dataDir = ".";
    std::filesystem::path assetDir = PB_ASSET_DIR;
    bool devKeys = false;
    std::string token;
};
EnvValues& V() {
    static EnvValues v;
    return v;
}
}  // namespace

const std::filesystem::path& GameEnv::DataDir() {
    return V().dataDir;
}
void GameEnv::SetDataDir(std::filesystem::path p) {
    V().dataDir = std::move(p);
}
const std::filesystem::path& GameEnv::AssetDir() {
    return V().assetDir;
}
void GameEnv::SetAssetDir(std::filesystem::path p) {
    V().assetDir = std::move(p);
}
bool GameEnv::DevKeys() {
    return V().devKeys;
}
void GameEnv::SetDevKeys(bool on) {
    V().devKeys = on;
}
const std::string& GameEnv::AnalyticsToken() {
    return V().token;
}
void GameEnv::SetAnalyticsToken(std::string t) {
    V().token = std::move(t);
}
