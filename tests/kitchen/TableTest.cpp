/*
 * Checks which place on the tray each served item takes, at what size, and how a grilled one
 * looks. Tests load a level first, then hand models to the tray's SpawnObject, fetching them
 * through ModelOf; the last test goes through the customer's Spawn instead, so order matching and
 * tray placing are seen together. Places are the entries of CenterObject, and CurrentObject lists
 * the items in the order they came.
 */
#include "engine/anim/MeshRenderer.h"
#include "kitchen/LevelFixture.h"
#include "kitchen/ModelSprite.h"

namespace {

eng::Template ModelOf(TypeSell kind, int grade) {
    return DataController::Instance()->GetData()->GetCellModel(kind, grade);
}

}  // namespace

TEST_F(LevelTest, TrayPlacesFollowTheOrderLength) {
    struct Case {
        int lines;
        std::vector<int> places;
        float scale;
    };
    // A single-line order uses place 0 at full size; longer ones start at place 1 and shrink items
    // to 1/1.5, about 0.67.
    for (Case c : {Case{1, {0}, 1.0f}, Case{2, {1, 2}, 1.0f / 1.5f}, Case{3, {1, 2, 3}, 1.0f / 1.5f}}) {
        SCOPED_TRACE(c.lines);
        LoadWith({Order({{X, 0}})});
        eng::Template model = ModelOf(X, 0);
        // Scale is measured against a fresh copy of the model, so the check holds whatever size
        // the model has.
        const glm::vec3 own = model.Spawn(nullptr)->transform.localScale;
        for (size_t i = 0; i < c.places.size(); ++i) Tray().SpawnObject(model, c.lines, X, 0, false, false);
        game.Run(0.4);  // the landing pop
        ASSERT_EQ(Tray().CurrentObject.size(), c.places.size());
        for (size_t i = 0; i < c.places.size(); ++i) {
            eng::GameObject* item = Tray().CurrentObject[i].Get();
            EXPECT_EQ(item->Parent(), Tray().CenterObject[size_t(c.places[i])].Get());
            EXPECT_NEAR(item->transform.localScale.x, own.x * c.scale, 1e-4f);
        }
    }
}

TEST_F(LevelTest, PlaceNumberingRestartsOnTheNewTray) {
    LoadWith({Order({{X, 0}})});
    eng::Template model = ModelOf(X, 1);
    Tray().SpawnObject(model, 3, X, 1, false, false);
    // Two items use up places 1 and 2, so without a restart the next would go to place 3, not 1.
    Tray().SpawnObject(model, 3, X, 1, false, false);
    eng::GameObject* old = Tray().GetCurrentObject();
    Tray().Cleaner();
    EXPECT_NE(Tray().GetCurrentObject(), old);
    EXPECT_TRUE(Tray().CurrentObject.empty());
    Tray().SpawnObject(model, 2, X, 1, false, false);
    ASSERT_EQ(Tray().CurrentObject.size(), 1u);
    EXPECT_EQ(Tray().CurrentObject[0]->Parent(), Tray().CenterObject[1].Get());
    EXPECT_EQ(Tray().CenterObject[1]->Parent(), Tray().GetCurrentObject());
    // The old tray keeps its items.
    EXPECT_EQ(old->GetComponentsInChildren<ModelSprite>().size(), 2u);
}

TEST_F(LevelTest, GrilledItemGetsTheRimAndSmoke) {
    LoadWith({Order({{X, 0}})});
    Tray().SpawnObject(ModelOf(TypeSell::Cell6, 0), 1, TypeSell::Cell6, 0, false, true);
    // Same item apart from the last flag, so rim and smoke can only come from it.
    Tray().SpawnObject(ModelOf(TypeSell::Cell6, 0), 1, TypeSell::Cell6, 0, false, false);
    auto* grilled = Tray().CurrentObject[0]->GetComponent<eng::Billboard>();
    auto* plain = Tray().CurrentObject[1]->GetComponent<eng::Billboard>();
    EXPECT_EQ(grilled->material.GetInt("_RimEnabled"), 1);
    EXPECT_EQ(plain->material.GetInt("_RimEnabled"), 0);
    EXPECT_NE(Tray().CurrentObject[0]->Find("GrillSmoke"), nullptr);
    EXPECT_EQ(Tray().CurrentObject[1]->Find("GrillSmoke"), nullptr);
}

TEST_F(LevelTest, ServedItemsLandOnTheTrayThroughTheCustomer) {
    LoadWith({Order({{X, 0}, {Y, 1}, {X, 2}})});
    Flow().StartGame();
    Current()->Spawn(Y, 1, false, false);
    Current()->Spawn(TypeSell::Cell7, 0, false, false);  // matches nothing
    Current()->Spawn(X, 0, false, false);
    ASSERT_EQ(Tray().CurrentObject.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Tray().CurrentObject[i]->Parent(), Tray().CenterObject[i + 1].Get());
    // Y of grade 1 and X of grade 0 are served, leaving only the X of grade 2. The unmatched item
    // still took place 2.
    EXPECT_EQ(Current()->TypeCurrent, std::vector<TypeSell>{X});
}
