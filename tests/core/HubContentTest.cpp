/*
 * Parses the shipped hub.json once as it stands and then once per deliberate mistake. Each case
 * edits a fresh in-memory copy, dumps it back to text and runs it through the same parser, so the
 * shipped file doubles as the valid baseline. The refusals are checked by their message, which has
 * to lead a content editor to the faulty entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/HubContent.h"

namespace {

nlohmann::json Shipped() {
    std::ifstream in(PB_SOURCE_DIR "/assets/hub.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

}  // namespace

TEST(HubContent, ShippedFileLoadsWithEnoughPiecesAndLooks) {
    HubContent c;
    std::string err;
    ASSERT_TRUE(HubContent::Parse(Shipped().dump(), c, &err)) << err;
    EXPECT_GE(c.Pieces.size(), 10u);
    int tables = 0;
    for (const UpgradePieceInfo& p : c.Pieces) {
        tables += p.Model == "table" ? 1 : 0;
        // Looks outnumber prices by one, since the state before the first purchase needs a look
        // too: three costs go with four looks.
        EXPECT_EQ(p.Looks.size(), p.Costs.size() + 1) << p.SaveName;
        EXPECT_GE(p.Looks.size(), 2u);
    }
    EXPECT_GE(tables, 4);
}

TEST(HubContent, BadEntriesNameTheFileAndTheEntry) {
    using Edit = void (*)(nlohmann::json&);
    struct Case {
        Edit edit;
        const char* expect;
    };
    // Messages label a piece by its save name. After the copy in the duplicate case, pieces[1] is
    // therefore also reported as "Table 1".
    const Case cases[] = {
        {[](nlohmann::json& j) { j["tableIncome"]["setMoney"].erase(0); },
         "tableIncome: \"setMoney\" needs one value"},
        {[](nlohmann::json& j) { j["tableIncome"]["limitOffline"][2] = -5; },
         "tableIncome: \"limitOffline\" holds a value"},
        {[](nlohmann::json& j) {
             // Two plain numbers in braces become the JSON array [5, 5], which is too short for
             // the six groups.
             j["rating"]["groups"] = {5, 5};
         },
         "rating: \"groups\" needs six groups"},
        {[](nlohmann::json& j) { j["rating"]["groups"][3] = 0; }, "rating groups[3]"},
        {[](nlohmann::json& j) { j["pieces"][1]["saveName"] = j["pieces"][0]["saveName"]; },
         "pieces[1] (Table 1): \"saveName\" used twice"},
        {[](nlohmann::json& j) { j["pieces"][0]["saveName"] = "Money"; }, "already a stored key"},
        {[](nlohmann::json& j) { j["pieces"][0]["looks"].erase(0); },
         "pieces[0] (Table 1): \"looks\" needs one look per level"},
        {[](nlohmann::json& j) { j["pieces"][0]["looks"][1] = "golden"; }, "has no look \"golden\""},
        {[](nlohmann::json& j) { j["pieces"][0]["model"] = "fountain"; }, "unknown model \"fountain\""},
        {[](nlohmann::json& j) { j["pieces"][0]["costs"][0] = 0; }, "a price is at least 1"},
        {[](nlohmann::json& j) { j["pieces"][0].erase("bubble"); }, "missing field \"bubble\""},
        {[](nlohmann::json& j) { j["offline"]["panelOver"] = "many"; }, "offline: \"panelOver\""},
    };
    for (const Case& c : cases) {
        nlohmann::json j = Shipped();
        c.edit(j);
        HubContent out;
        std::string err;
        EXPECT_FALSE(HubContent::Parse(j.dump(), out, &err)) << c.expect;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(err.rfind("hub.json: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.expect), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
    HubContent out;
    std::string err;
    EXPECT_FALSE(HubContent::Parse("{ not json", out, &err));
    EXPECT_NE(err.find("hub.json: not valid JSON"), std::string::npos) << err;
}
