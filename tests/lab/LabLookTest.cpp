// What the player sees around the lab's mini-game.
#include <gtest/gtest.h>

#include "LabFixture.h"
#include "engine/input/RectTransform.h"

TEST(LabLook, TheMiniGameCardCoversTheLabSheetBehindIt) {
    // Both rects are in canvas units, the same at every window size.
    LabGame g;
    g.StartHub(g.MeetRecipe(0));
    g.OpenLab();
    ASSERT_TRUE(g.TapObject("StartMiniGameButton"));
    g.Run(1.5);
    ASSERT_FALSE(g.Mini()->StartObject.empty());
    const eng::GameObject* lab = FindObjectForScript(g.E(), "LabContainer");
    const eng::GameObject* mini = FindObjectForScript(g.E(), "MiniGameContainer");
    ASSERT_TRUE(lab && mini);
    const auto sheet = lab->Find("Card")->GetComponent<eng::RectTransform>()->CanvasRect();
    const auto card = mini->Find("DownImageCell")->GetComponent<eng::RectTransform>()->CanvasRect();
    EXPECT_LE(card.min.x, sheet.min.x);
    EXPECT_LE(card.min.y, sheet.min.y);
    EXPECT_GE(card.max.x, sheet.max.x);
    EXPECT_GE(card.max.y, sheet.max.y);
}
