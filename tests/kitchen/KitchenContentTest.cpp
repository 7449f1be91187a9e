// The kitchen scene lays itself out from assets/kitchen.json: a changed file
// changes the built kitchen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "kitchen/GridCellController.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/Podnos.h"
#include "kitchen/Table.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing file gives an empty stream, and json::parse throws on that as it does on malformed
// text, so a bad path ends the test with an exception.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// A copy of the game's content with kitchen.json (and levels.json) edited.
struct EditedAssets {
    // The edit works on JSON parsed from the source assets and its result overwrites the copies,
    // so the source tree stays unchanged. The callback runs inside this constructor, which lets it
    // capture the test's loop variables by reference.
    explicit EditedAssets(const std::function<void(json& kitchen, json& levels)>& edit) {
        char tmpl[] = "/tmp/pb-assets-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        dir = d ? fs::path(d) : fs::temp_directory_path() / "pb-assets";
        const fs::path src = PB_SOURCE_DIR "/assets";
        // The iterator does not descend into subfolders, so the copy holds just the files directly
        // under assets.
        for (const auto& e : fs::directory_iterator(src))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        json kitchen = ReadJson(src / "kitchen.json"), levels = ReadJson(src / "levels.json");
        edit(kitchen, levels);
        // Each temporary stream is destroyed at the end of its statement, which flushes and closes
        // the file before a game can read it.
        std::ofstream(dir / "kitchen.json", std::ios::trunc) << kitchen.dump(2);
        std::ofstream(dir / "levels.json", std::ios::trunc) << levels.dump(2);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~EditedAssets() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST(KitchenContent, TheBuiltKitchenFollowsKitchenJson) {
    struct Case {
        int columns, rows, queuePoints, bubbles;
    };
    // Each row differs from the shipped one in at least one value, so a number fixed in the scene
    // code would fail one of them.
    const Case cases[] = {
        {5, 4, 6, 3},  // as shipped
        {6, 4, 6, 3},
        {3, 5, 3, 2},
        {7, 5, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        EditedAssets assets([&](json& kitchen, json& levels) {
            kitchen["grid"] = {{"columns", c.columns}, {"rows", c.rows}};
            kitchen["queuePoints"] = c.queuePoints;
            kitchen["bubblesPerCustomer"] = c.bubbles;
            // One tray place more than bubbles gives the tray check at the end a number that
            // differs from the bubble count.
            kitchen["trayPlaces"] = c.bubbles + 1;
            // Keep only the levels the smaller kitchen can still hold.
            json kept = json::array();
            // A level stays if its customers fit the queue and each order fits the bubbles. With 4
            // queue points and 1 bubble, a level with a two-line order is dropped.
            for (const json& level : levels["levels"]) {
                bool fits = int(level["customers"].size()) <= c.queuePoints;
                for (const json& customer : level["customers"])
                    fits = fits && int(customer["lines"].size()) <= c.bubbles;
                if (fits) kept.push_back(level);
            }
            levels["levels"] = kept;
        });
        // The game is declared after the assets, so it is destroyed first and its content folder
        // outlives it.
        TestGame game(1, false, assets.dir);
        game.LoadScene(GameScenes::kKitchen, 30);

        // Slots named row by row; the last one exists, one more does not.
        const int slots = c.columns * c.rows;
        // For 5x4 that is 20 cells, named Slot00 to Slot19, and Slot20 must not be found.
        ASSERT_EQ(GridCellController::Instance()->GetAllCells().size(), size_t(slots));
        char name[32];
        std::snprintf(name, sizeof name, "Kitchen/Grid/Slot%02d", slots - 1);
        EXPECT_NE(FindObjectForScript(game.E(), name), nullptr) << name;
        std::snprintf(name, sizeof name, "Kitchen/Grid/Slot%02d", slots);
        EXPECT_EQ(FindObjectForScript(game.E(), name), nullptr) << name;
        // Each row starts under the previous one; the grid stays on the screen.
        eng::GameObject* first = FindObjectForScript(game.E(), "Kitchen/Grid/Slot00");
        // Slots count along a row first, so the index equal to the column count starts the second
        // row: Slot05 for five columns.
        std::snprintf(name, sizeof name, "Kitchen/Grid/Slot%02d", c.columns);
        eng::GameObject* below = FindObjectForScript(game.E(), name);
        ASSERT_TRUE(first);
        if (c.rows > 1) {
            ASSERT_TRUE(below);
            EXPECT_FLOAT_EQ(below->transform.Position().x, first->transform.Position().x);
            EXPECT_LT(below->transform.Position().y, first->transform.Position().y);
        }
        for (const auto& slot : GridCellController::Instance()->GetAllCells()) {
            const glm::vec3 p = slot->transform.Position();
            // The half width shrinks with the slot's scale, so a wider grid has to scale or move
            // its slots to stay within 5.4 units of the centre.
            const float half = 0.8f * slot->transform.localScale.x;
            EXPECT_GE(p.x - half, -5.4f);
            EXPECT_LE(p.x + half, 5.4f);
        }
        if (c.columns == 5 && c.rows == 4) {  // the shipped layout keeps its places
            EXPECT_NEAR(first->transform.localPosition.x, -3.9f, 1e-5f);
            EXPECT_NEAR(first->transform.localPosition.y, -0.25f, 1e-5f);
            EXPECT_EQ(first->transform.localScale, glm::vec3(1.0f));
        }

        EXPECT_EQ(LevelController::Instance()->Points.size(), size_t(c.queuePoints));
        // Points count from 0, so the name with the full count is one past the last.
        std::snprintf(name, sizeof name, "Kitchen/Queue/Point%d", c.queuePoints);
        EXPECT_EQ(FindObjectForScript(game.E(), name), nullptr) << name;
        // Without a customer the loop below would pass having checked nothing.
        ASSERT_GT(LevelController::Instance()->GetCountPlayer(), 0);
        for (const auto& customer : LevelController::Instance()->Players)
            EXPECT_EQ(customer->GetComponent<Level>()->IconBubble.size(), size_t(c.bubbles));
        EXPECT_EQ(Table::Instance()->CenterObject.size(), size_t(c.bubbles + 1));
    }
}

}  // namespace
