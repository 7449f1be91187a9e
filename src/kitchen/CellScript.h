#pragma once
#include <memory>

#include "core/ScriptebleObjectCellInfo.h"
#include "core/TypeSell.h"
#include "engine/input/Image.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

// One ingredient cell: its kind and grade, the merge into the next grade, and
// the grill run (bar, done, burn) of an item put on the grill.
class CellScript : public eng::Component {
  public:
    TypeSell Type = TypeSell::Cell1;
    int Index = 0;
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Image> BarGrill;
    eng::Ref<eng::Image> BackBar;
    bool GrillCellActive = false;
    std::shared_ptr<ScriptebleObjectCellInfo> Data;
    eng::Sequence GrillSequence;
    // The bar filling while the item grills.
    eng::Tween GrillBar;
    // The dispenser's flight into the slot and its growth on the way. Only a
    // look: the cell is its slot's from the spawn.
    eng::Tween Flight;
    eng::Tween FlightGrow;

    static constexpr float kGrillSeconds = 3.0f;
    static constexpr float kBurnSeconds = 3.0f;
    static constexpr float kWrongItemSeconds = 1.0f;

    bool GetGrillCellActive() const { return GrillCellActive; }
    TypeSell GetType() const { return Type; }
    int GetIndex() const { return Index; }

    void SetInfoCell(TypeSell _Type, int _index);
    void NextCell();
    void ActiveBarGrill();
    void DestroyGrillCell(float Timer);
    void SpawnGrillObject();
    // Stops (or lets go on) the bar and the burn of an item on the grill.
    void HoldGrill(bool hold);

    // Ends the flight where it is (a finger caught the cell on its way).
    void StopFlight();

    // The collider that the touch ray hits (on this object).
    void SetColliderActive(bool on);

  private:
    void ShowIcon();
    void HoldIfPaused();
};
