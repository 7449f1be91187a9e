// What the kitchen's camera shows in motion: things that pass each other on
// screen are drawn in the right order. The camera is orthographic along +z, so
// world x and y are the screen and a smaller z is nearer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/ScriptRunner.h"
#include "core/StoredKeys.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Camera.h"
#include "kitchen/ArmScript.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/CellScript.h"
#include "kitchen/GrillController.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/Table.h"
#include "scenes/KitchenLayout.h"
#include "support/TestGame.h"

namespace {

struct Box {
    glm::vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    bool Empty() const { return lo.x > hi.x; }
    void Add(const Box& b) {
        lo = glm::min(lo, b.lo);
        hi = glm::max(hi, b.hi);
    }
    // Overlap on screen (x and y), whatever the depth.
    bool OnScreenOver(const Box& b) const {
        return lo.x < b.hi.x && b.lo.x < hi.x && lo.y < b.hi.y && b.lo.y < hi.y;
    }
};

// Half size of each primitive in its own frame (a capsule is 1 across, 2 tall).
glm::vec3 HalfSize(eng::MeshKind k) {
    return k == eng::MeshKind::Capsule ? glm::vec3(0.5f, 1.0f, 0.5f) : glm::vec3(0.5f);
}

Box WorldBox(const glm::mat4& m, glm::vec3 half) {
    glm::vec3 ext(0.0f);
    for (int i = 0; i < 3; ++i) ext += glm::abs(glm::vec3(m[i])) * half[i];
    const glm::vec3 c(m[3]);
    return {c - ext, c + ext};
}

// Every mesh and billboard drawn under `root` this frame, one box each.
std::vector<Box> DrawnParts(eng::GameObject* root) {
    std::vector<Box> out;
    auto visit = [&](auto& self, eng::GameObject* go) -> void {
        if (!go->ActiveSelf()) return;
        const glm::mat4 m = go->transform.WorldMatrix();
        if (auto* mesh = go->GetComponent<eng::MeshRenderer>(); mesh && mesh->Enabled())
            out.push_back(WorldBox(m, HalfSize(mesh->mesh)));
        if (auto* bb = go->GetComponent<eng::Billboard>(); bb && bb->Enabled()) {
            if (bb->faceCamera) {
                const glm::vec3 s = go->transform.LossyScale(), c(m[3]);
                const glm::vec3 ext(bb->size.x * 0.5f * s.x, bb->size.y * 0.5f * s.y, 0.0f);
                out.push_back({c - ext, c + ext});
            } else {
                out.push_back(WorldBox(m, glm::vec3(bb->size * 0.5f, 0.0f)));
            }
        }
        for (eng::GameObject* ch : go->Children()) self(self, ch);
    };
    if (root) visit(visit, root);
    return out;
}

Box Union(const std::vector<Box>& parts) {
    Box b;
    for (const Box& p : parts) b.Add(p);
    return b;
}

eng::GameObject* Named(TestGame& game, const char* path) {
    return FindObjectForScript(game.E(), path);
}

class KitchenDepth : public ::testing::Test {
  protected:
    void SetUp() override {
        // A returning player past the kitchen tutorials, so nothing else takes the pointer.
        Keys::TutorialGameIndex.Set(100);
        game.LoadScene(2, 3);
        game.Run(0.7);
    }
    glm::vec2 ScreenOf(glm::vec3 w) { return glm::vec2(eng::Camera::Main()->WorldToScreenPoint(w)); }
    static std::vector<CellScript*> Cells() { return eng::FindObjectsOfType<CellScript>(); }

    TestGame game;
};

// Day 1 opens with two tomatoes; their sauce is the first customer's order.
TEST_F(KitchenDepth, TheTakenTrayStaysUnderTheFaceAndTheWalkPassesBehindTheTipsJar) {
    LevelController* flow = LevelController::Instance();
    ASSERT_NE(flow, nullptr);
    eng::GameObject* leaving = flow->GetCurrentCharaster();
    ASSERT_TRUE(leaving && leaving->GetComponent<Level>()->IsOrderShown());
    std::vector<CellScript*> start = Cells();
    ASSERT_EQ(start.size(), 2u);
    game.Drag(ScreenOf(start[0]->transform().Position()), ScreenOf(start[1]->transform().Position()));
    ASSERT_EQ(Cells().size(), 1u);
    eng::GameObject* tray = Table::Instance()->GetCurrentObject();
    game.Drag(ScreenOf(Cells()[0]->transform().Position()),
              ScreenOf(leaving->transform.Position() + glm::vec3(0.0f, 1.6f, 0.0f)));
    ASSERT_TRUE(Cells().empty());

    const ArmScript* arm = leaving->GetComponentInChildren<ArmScript>();
    eng::GameObject* skull = leaving->Find("Model/Body/Head/Skull");
    ASSERT_TRUE(arm && skull);
    const std::vector<Box> jarParts = DrawnParts(Named(game, "Kitchen/TipsJar"));
    const Box jar = Union(jarParts);
    ASSERT_FALSE(jar.Empty());
    // Closed shapes show their near half: behind every part's middle is behind the whole jar.
    float jarFace = -std::numeric_limits<float>::max();
    for (const Box& p : jarParts) jarFace = std::max(jarFace, (p.lo.z + p.hi.z) * 0.5f);

    double held = -1.0;  // seconds since the grab
    int passes = 0;
    // Until the walk has taken the customer off to the left.
    for (int f = 0; f < 6 * 60 && leaving->transform.Position().x > -9.5f; ++f) {
        game.Frames(1);
        if (held < 0.0 && tray->Parent() == arm->Arm.Get()) held = 0.0;
        if (held < 0.0) continue;
        held += TestGame::kStep;
        SCOPED_TRACE(testing::Message() << held << " s after the grab");
        const std::vector<Box> trayParts = DrawnParts(tray);
        ASSERT_FALSE(trayParts.empty());
        // Once in the hand, the tray and its dish sit below the chin.
        if (held > ArmScript::kSettleSeconds + 0.05) {
            EXPECT_LT(Union(trayParts).hi.y, Union(DrawnParts(skull)).lo.y);
        }
        // Wherever the customer or what it carries crosses the jar on screen, it is behind the jar.
        for (const Box& part : DrawnParts(leaving)) {
            if (!part.OnScreenOver(jar)) continue;
            ++passes;
            EXPECT_GT(part.lo.z, jarFace);
        }
    }
    ASSERT_GE(held, 0.0) << "the customer never took the tray";
    EXPECT_LT(leaving->transform.Position().x, -9.5f);
    EXPECT_GT(passes, 0) << "the walk never crossed the jar, so nothing was checked";
}

// Both boards slide 5 units down to hide, through the grid's top row.
TEST_F(KitchenDepth, SlidingBoardsPassBehindTheGridAndRestWholeOnScreen) {
    eng::GameObject* gridRoot = Named(game, "Kitchen/Grid");
    const Box grid = Union(DrawnParts(gridRoot->Find("GridBack")));
    ASSERT_FALSE(grid.Empty());
    const Box table = Union(DrawnParts(Named(game, "Kitchen/Table")->Find("Top")));
    GrillController* grill = GrillController::Instance();
    BonusCellController* bonus = BonusCellController::Instance();
    ASSERT_TRUE(grill && bonus);
    struct Case {
        const char* name;
        eng::GameObject* board;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"grill", grill->gameObject(), [&] { grill->OpenContainer(); }, [&] { grill->CloseContainer(); }},
        {"bonus", bonus->gameObject(),
         [&] {
             bonus->OpenContainer();
             bonus->SetInfoCell(0);
         },
         [&] { bonus->CloseContainer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int overlaps = 0;
        auto watch = [&](double seconds) {
            for (int f = 0; f < int(seconds * 60.0); ++f) {
                game.Frames(1);
                for (const Box& part : DrawnParts(c.board)) {
                    if (!part.OnScreenOver(grid)) continue;
                    ++overlaps;
                    EXPECT_GT(part.lo.z, grid.lo.z) << "frame " << f;
                }
            }
        };
        c.open();
        watch(0.5);
        // In place, the board is in front again and above the grid.
        const float shownZ = c.board->transform.Position().z;
        EXPECT_LT(shownZ, grid.lo.z);
        const Box shown = Union(DrawnParts(c.board));
        EXPECT_LT(shown.hi.z, grid.lo.z);
        // Whole on screen, clear of the serving table between the two boards.
        EXPECT_GE(shown.lo.x, -KitchenLayout::kWorldHalfWidth);
        EXPECT_LE(shown.hi.x, KitchenLayout::kWorldHalfWidth);
        EXPECT_FALSE(shown.OnScreenOver(table)) << shown.lo.x << " .. " << shown.hi.x;
        c.close();
        watch(0.9);
        EXPECT_GT(overlaps, 0) << "the board never crossed the grid, so nothing was checked";
        // Opened again mid-close, it still comes back in front.
        c.open();
        game.Run(0.1);
        c.close();
        game.Run(0.2);
        c.open();
        game.Run(0.5);
        EXPECT_FLOAT_EQ(c.board->transform.Position().z, shownZ);
    }
}

}  // namespace
