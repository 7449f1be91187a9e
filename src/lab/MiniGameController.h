#pragma once
#include <vector>

#include "core/ScriptebleObjectAlchimyLevel.h"
#include "core/Singleton.h"
#include "economy/CellItemWorkSpace.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/time/Routine.h"
#include "lab/CellMinigame.h"

// The find-the-ingredient game between "Create Dish" and brewing: the recipe's
// ingredients are mixed with decoys and scattered; the player taps them in the
// order of the slots. Right taps fly into the slot and the rest regather and
// scatter again; wrong taps flash red and shake. Four right taps win.
class MiniGameController : public Singleton<MiniGameController> {
  public:
    eng::Ref<eng::Panel> CurrentContainer;
    eng::Template CellAlchimy;  // carries a CellMinigame, an Image, a Panel
    eng::Ref<eng::GameObject> GridMiniGameBack;
    eng::Ref<eng::GameObject> GridMiniGame;
    eng::Ref<eng::GameObject> CenterPos;
    std::vector<eng::Ref<eng::GameObject>> RandomPos;
    eng::Ref<eng::ParticleEffect> Effect;
    eng::Ref<eng::GameObject> LastPos;
    eng::Ref<eng::Image> DownImageCell;
    std::vector<eng::Ref<eng::GameObject>> AllObject;
    std::vector<eng::Ref<CellMinigame>> StartObject;
    std::vector<CellItemWorkSpace> AllDataCell;
    bool WinGame = true;
    int CountWin = 0;

    // Scale of the slots as they drop into the pot.
    float IntoPotScale = 1.6f;
    // Decoys the last game took from the catalog because the save had too few spare ingredients.
    int CatalogDecoys = 0;

    // Positions hold one cell each: this many are for the recipe, the rest for decoys.
    static constexpr int kRequiredPositions = 4;

    void ActiveMiniGame(const ScriptebleObjectAlchimyLevel& InfoLevel);
    void OnFrame() override;

    // Right taps on their way to a slot.
    int InFlight() const { return inFlight_; }

  private:
    void CheckGame();
    void MoveCenterPos();
    void SpawnNewCell();
    eng::Routine Timer();
    eng::Routine MoveRandomPos(float Timer);
    eng::Routine FinishAnimation();
    void Tap(CellMinigame* cell);
    void Matched(CellMinigame* cell, int slot);

    int inFlight_ = 0;
    // A newer scatter supersedes one still waiting.
    int scatterGen_ = 0;
};
