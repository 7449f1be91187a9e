// The kitchen tells a running tutorial what the player did, through the
// tutorial hooks; without a tutorial the same play goes on untouched.
#include "BoardFixture.h"
#include "core/TutorialHooks.h"
#include "engine/input/RectTransform.h"

namespace {

// Records each call instead of guiding anyone. Targets are kept as Ref, so a test can ask later
// whether the object is still there.
class FakeGuide : public eng::Component, public ITutorialGuide {
  public:
    void NextClick(eng::GameObject* target, float delay) override {
        targets.emplace_back(target);
        delays.push_back(delay);
    }
    std::vector<eng::Ref<eng::GameObject>> targets;
    std::vector<float> delays;
};

class TutorialHooksTest : public BoardTest {
  protected:
    FakeGuide* AddGuide() {
        auto* g = game.E().ActiveScene()->CreateObject("Guide")->AddComponent<FakeGuide>();
        // Calls reach the guide through this hook, so it must be set before the play under test.
        TutorialHooks::Guide.Set(g);
        return g;
    }
    void TapDispenser(int i) {
        auto* rt = DopButtonController::Instance()
                       ->DopButton[size_t(i)]
                       ->gameObject()
                       ->GetComponent<eng::RectTransform>();
        game.Tap(game.CanvasToScreen(rt->CanvasPosition()));
    }
};

TEST_F(TutorialHooksTest, MergeAndDispenserPointTheGuideAtTheNewCell) {
    FakeGuide* guide = AddGuide();
    CellScript* a = PutCell(0, TypeSell::Cell1, 0);
    CellScript* b = PutCell(1, TypeSell::Cell1, 0);
    DragTo(a->gameObject(), b->gameObject());
    // Exactly one call so far, so placing the two cells with PutCell pointed at nothing.
    ASSERT_EQ(guide->targets.size(), 1u);
    // The dragged cell a merges into b, so b is the one that lives on.
    EXPECT_EQ(guide->targets[0].Get(), b->gameObject());  // the merged cell
    EXPECT_FLOAT_EQ(guide->delays[0], 0.1f);

    TapDispenser(0);
    game.Run(0.5);  // the new cell lands
    // The list runs on from the merge, so the dispenser's call is the second entry.
    ASSERT_EQ(guide->targets.size(), 2u);
    ASSERT_TRUE(guide->targets[1]);
    EXPECT_NE(guide->targets[1]->GetComponent<CellScript>(), nullptr);
    EXPECT_EQ(guide->targets[1]->GetComponent<CellScript>()->GetIndex(), 0);
}

TEST_F(TutorialHooksTest, WithoutATutorialTheSamePlayGoesOn) {
    // Checked first, because a guide left over from another test would turn this into the guided
    // case.
    EXPECT_FALSE(TutorialHooks::Guide.IsSet());
    CellScript* a = PutCell(0, TypeSell::Cell1, 0);
    CellScript* b = PutCell(1, TypeSell::Cell1, 0);
    DragTo(a->gameObject(), b->gameObject());
    // Two cells of grade 0 merge into one of grade 1.
    EXPECT_EQ(b->GetIndex(), 1);
    TutorialHooks::Guide.Get().NextClick(nullptr, 0.0f);  // the null form takes any call
}

}  // namespace
