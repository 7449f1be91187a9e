#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/GameContent.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Collects what the command prints on stdout. If the pipe can't be opened the result is empty, and
// the caller's text searches then fail.
std::string RunGame(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    return out;
}

}  // namespace

// A player on day 15 whose claims have raised the first dish's ingredients:
// the bot creates the dish, wins the mini-game, opens the pot, and the next
// (odd) level brings a bonus customer it serves.
TEST(Bot, PlaysTheLabAndServesABonusCustomer) {
    char tmpl[] = "/tmp/pb-botlab-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    std::string err;
    ASSERT_TRUE(GameContent::Load(PB_SOURCE_DIR "/assets", &err)) << err;
    nlohmann::json records = nlohmann::json::array();
    for (const auto& line : GameContent::Get().AlchimyLevels[0].GetLevel())
        records.push_back({{"Types", int(line.TypeCellAlchimy)},
                           {"Index", line.Index},
                           {"CurrentCount", 0},
                           {"Level", line.Level}});
    std::ofstream(dir / "SaveJson.json")
        << nlohmann::json{{"InfoWorkSpace", records},
                          {"InfoShop", {{"Plate", {1}}, {"Bank", {1}}, {"BackGround", {1}}}}}
               .dump(2);
    {
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "settings.db", &err)) << err;
        store.SetInt("FirstGame", 1);
        store.SetInt("CurrentLevelMax", 14);
        store.SetInt("CurrentLevel", 14);
        store.SetInt("DopButton", 6);
        store.Close();
    }
    const std::string out =
        RunGame(std::string(PB_BINARY) + " --headless --bot --levels 2 --seed 2 --data-dir " + dir.string() +
                " 2>" + (dir / "stderr.txt").string());
    // stdout is one line per level won; what the bot did in the lab goes to the log.
    std::istringstream lines(out);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n)
        EXPECT_EQ(line.rfind("day " + std::to_string(15 + n) + ": ", 0), 0u) << line;
    EXPECT_EQ(n, 2) << out;
    std::ifstream logIn(dir / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("lab: took Ramen (AlchimyOpen 1)"), std::string::npos) << log;
    EXPECT_NE(log.find("day 16: bonus customer served (Ramen)"), std::string::npos) << log;

    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(dir / "settings.db", &err)) << err;
    EXPECT_EQ(store.GetInt("AlchimyOpen", 0), 1);
    EXPECT_EQ(store.GetInt("ActiveDish", 0), 0);
    EXPECT_EQ(store.GetInt("CurrentLevelMax", 0), 16);
    store.Close();
    std::filesystem::remove_all(dir);
}
