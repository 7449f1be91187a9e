/*
 * Each call picks the value set anew: the current context's, or a static one when there is none.
 * What was set before a context exists stays in the static set, and nothing here copies it over.
 */
#include "core/GameEnv.h"

#include "core/GameContext.h"

namespace {
GameEnv::Values& V() {
    if (GameContext* g = GameContext::Current()) return g->env;
    static GameEnv::Values v;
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
