/*
 * Feeds edited copies of the shop and mastery content to their loaders and checks which ones load
 * and what the error text says about the rest. The shop cases start from the shipped JSON and
 * change one thing at a time, while the mastery cases build a small file from numbers. Both go
 * through Write, because the loaders take a path and not text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "economy/DataShop.h"
#include "engine/storage/FileIO.h"
#include "hub/MasteryContent.h"

namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. The same name is overwritten by the next case.
std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / name;
    std::ofstream(p) << text;
    return p;
}

}  // namespace

TEST(HubContent, ShopRowsNeedAKnownLookAndCategoriesACamera) {
    const auto base = nlohmann::json::parse(*eng::ReadFile(PB_SOURCE_DIR "/assets/shop.json"));
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* error;  // empty: loads
    };
    const Case cases[] = {
        {"as shipped", [](nlohmann::json&) {}, ""},
        {"unknown look", [](nlohmann::json& j) { j["categories"][1]["items"][2]["look"] = "teapot"; },
         "Bank item 2 (Honey Pot) needs a \"look\""},
        {"plate look on a bank",
         [](nlohmann::json& j) { j["categories"][1]["items"][0]["look"] = "classic"; }, "Bank item 0"},
        {"no camera", [](nlohmann::json& j) { j["categories"][2].erase("camera"); },
         "category 2 (BackGround)"},
        {"camera of two",
         [](nlohmann::json& j) {
             j["categories"][0]["camera"] = {1, 2};
         },
         "\"camera\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one edit from leaking into the next.
        nlohmann::json j = base;
        c.edit(j);
        std::vector<ScriptebleShop> out;
        std::string err;
        const bool ok = DataShop::LoadFile(Write("pb-shop-case.json", j.dump()), out, &err);
        // An empty error string marks the case that must load. For the others the string is a
        // fragment searched for in the message, so the wording around it may change.
        EXPECT_EQ(ok, std::string(c.error).empty()) << err;
        if (!ok) {
            EXPECT_NE(err.find(c.error), std::string::npos) << err;
        }
    }
}

TEST(HubContent, MasteryTabsMustHoldEveryRecordAtFiveATab) {
    struct Case {
        int tabs;
        int records;
        bool ok;
    };
    // Seven tabs of five hold exactly 35 records and eight hold 40, enough for 36. Six hold 30,
    // too few for 35, and seven are one short of 36.
    for (const Case& c : {Case{7, 35, true}, Case{6, 35, false}, Case{8, 36, true}, Case{7, 36, false}}) {
        SCOPED_TRACE(std::to_string(c.tabs) + " tabs, " + std::to_string(c.records) + " records");
        const std::string text =
            "{\"tabs\": " + std::to_string(c.tabs) +
            ", \"claimIdleAlpha\": 0.3, \"tabShown\": \"#FF9A7E\", \"tabHidden\": \"#FFF1DC\", "
            "\"kindColours\": [\"#FFB3A7\", \"#FFE29A\"]}";
        MasteryContent m;
        std::string err;
        EXPECT_EQ(MasteryContent::LoadFile(Write("pb-mastery-case.json", text), c.records, 2, m, &err), c.ok)
            << err;
        if (!c.ok) {
            EXPECT_NE(err.find("\"tabs\""), std::string::npos) << err;
        }
    }
    MasteryContent m;
    std::string err;
    EXPECT_TRUE(MasteryContent::LoadFile(PB_SOURCE_DIR "/assets/mastery.json", 35, 7, m, &err)) << err;
    EXPECT_FLOAT_EQ(m.ClaimIdleAlpha, 0.3f);
}
