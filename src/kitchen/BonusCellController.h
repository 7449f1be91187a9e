#pragma once
#include <vector>

#include "core/Singleton.h"
#include "core/TypeSell.h"
#include "engine/object/Object.h"
#include "engine/physics/Collider.h"
#include "kitchen/BoardDepth.h"
#include "kitchen/BonusCell.h"

class CellScript;

// The bonus/salt board: four drop cells that collect a lab dish's four
// ingredients (bonus mode) or an item and its salt (salt mode).
class BonusCellController : public Singleton<BonusCellController> {
  public:
    std::vector<eng::Ref<BonusCell>> BonusCells;
    int CurrentIndexBonusCell = 0;
    int WinCount = 0;
    bool BonusActive = false;
    float StartPosY = 0.0f;
    TypeSell TypeSaltObject = TypeSell::Cell1;
    int IndexSaltFirstObject = 0;
    int IndexSalt = 0;
    bool SaltActive = false;
    // Behind the grid while sliding (set by the scene).
    BoardDepth Depth;

    static constexpr float kHiddenDrop = 5.0f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.7f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr int kBonusItems = 4;
    static constexpr int kSaltItems = 2;

    int GetCurrentIndexBonus() const { return CurrentIndexBonusCell; }
    TypeSell GetTypeSaltObject() const { return TypeSaltObject; }
    int GetIndexSeltObject() const { return IndexSaltFirstObject; }
    int GetIndexSalt() const { return IndexSalt; }
    const std::vector<eng::Ref<BonusCell>>& GetAllBonusCells() const { return BonusCells; }

    void OnSetup() override;
    void OpenContainer();
    void SetInfoCell(int _indexBonux);
    void SetInfoSeltCell(TypeSell _TypeFirstCell, int _IndexFirstCell, int _IndexSelt);
    bool CheckWinBonus();
    bool CheckWinSalt();
    void CloseContainer();
    // An item lying on a board cell under `ray`, or null: placed items keep their colliders off.
    CellScript* PlacedItemHit(const eng::Ray& ray) const;

  private:
    static void SetCellActive(BonusCell* cell, bool on);
    // Clears the cells' pictures and removes the items left on them.
    void ClearCells();
    bool clearPending_ = false;
    // Opened before this component's set-up ran: the set-up must not hide it again.
    bool opened_ = false;
};
