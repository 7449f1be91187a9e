/*
 * Slides the order board up from below its place and back, and counts the items laid on its cells.
 * SetInfoCell or SetInfoSeltCell picks the mode and fills the cells; each accepted item then goes
 * through the matching win check, and the caller closes the board once that returns true. Closing
 * resets mode, count and colliders at once, but a board with a panel keeps its pictures and items
 * until the fade ends, and clearPending_ marks that gap.
 */
#include "kitchen/BonusCellController.h"

#include "core/DataController.h"
#include "core/GameSfx.h"
#include "engine/Engine.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"
#include "kitchen/CellScript.h"

void BonusCellController::OnSetup() {
    StartPosY = transform().Position().y;
    if (opened_) return;
    // With a shown height of 1 the board waits at 1 - 5 = -4.
    eng::tw::MoveY(gameObject(), StartPosY - kHiddenDrop, 0.0f);
}

void BonusCellController::OpenContainer() {
    // Before set-up has run the height is still zero, so it is read here.
    if (StartPosY == 0.0f) StartPosY = transform().Position().y;
    if (!SetupDone()) opened_ = true;
    // A close still sliding out would otherwise outlast this slide and leave the board hidden.
    eng::tw::KillTweensOf(gameObject());
    // Reopened before the last close had faded out: finish its clean-up now.
    if (clearPending_) ClearCells();
    Depth.Slide(gameObject());
    eng::Ref<BonusCellController> self(this);
    // The board may be destroyed during the slide, so the callback tests its ref first.
    eng::tw::MoveY(gameObject(), StartPosY, kOpenSeconds).OnComplete([self] {
        if (self) self->Depth.Settle(self->gameObject());
    });
    if (auto* panel = gameObject()->GetComponent<eng::Panel>()) eng::tw::Fade(panel, 1.0f, 0.0f);
    GameSfx::Play(GameSfx::Whoosh);
    // The wanted items pop in one after another.
    float delay = 0.1f;
    // Four cells start at 0.10, 0.16, 0.22 and 0.28 s; a null cell uses up no delay.
    for (auto& c : BonusCells) {
        if (!c) continue;
        eng::GameObject* go = c->gameObject();
        go->transform.localScale = glm::vec3(0.6f);
        eng::tw::Scale(go, 1.0f, 0.25f).SetDelay(delay).SetEase(eng::Ease::OutBack);
        delay += 0.06f;
    }
}

void BonusCellController::SetCellActive(BonusCell* cell, bool on) {
    if (!cell) return;
    if (auto* col = cell->gameObject()->GetComponent<eng::Collider>()) col->SetEnabled(on);
    if (auto* img = cell->gameObject()->GetComponent<eng::Image>()) img->SetEnabled(on);
}

void BonusCellController::SetInfoCell(int _indexBonux) {
    SaltActive = false;
    BonusActive = true;
    CurrentIndexBonusCell = _indexBonux;
    DataController* dc = DataController::Instance();
    if (!dc) return;
    const auto& levels = dc->GetAlchimyLevels();
    // An index out of range still switches the mode but leaves the cells' items as they were.
    if (_indexBonux < 0 || _indexBonux >= int(levels.size())) return;
    const auto& lines = levels[size_t(_indexBonux)].InfoLevel;
    // Stops at the shorter list, so a cell without a recipe line keeps its previous item.
    for (size_t i = 0; i < BonusCells.size() && i < lines.size(); ++i)
        if (BonusCells[i]) BonusCells[i]->SetInfoCell(lines[i].Index, lines[i].TypeCellAlchimy);
}

void BonusCellController::SetInfoSeltCell(TypeSell _TypeFirstCell, int _IndexFirstCell, int _IndexSelt) {
    SaltActive = true;
    BonusActive = false;
    TypeSaltObject = _TypeFirstCell;
    IndexSaltFirstObject = _IndexFirstCell;
    IndexSalt = _IndexSelt;
    auto cell = [&](size_t i) { return i < BonusCells.size() ? BonusCells[i].Get() : nullptr; };
    // Salt mode uses the middle two cells, 1 for the item and 2 for the salt; the outer two stay
    // off until CloseContainer turns them on again.
    SetCellActive(cell(0), false);
    SetCellActive(cell(3), false);
    if (BonusCell* c = cell(1)) {
        if (auto* col = c->gameObject()->GetComponent<eng::Collider>()) col->SetEnabled(true);
        c->SetInfoCell(_IndexFirstCell, _TypeFirstCell);
    }
    if (BonusCell* c = cell(2)) {
        if (auto* col = c->gameObject()->GetComponent<eng::Collider>()) col->SetEnabled(true);
        c->SetInfoCell(_IndexSelt, TypeSell::Salt);
    }
}

// Call once per placed item: the test is for equality, so only the fourth call since the last
// close returns true.
bool BonusCellController::CheckWinBonus() {
    WinCount = WinCount + 1;
    if (WinCount == kBonusItems) {
        eng::Log::Debug("WinBonus");
        return true;
    }
    return false;
}

// Shares WinCount with bonus mode, which works because CloseContainer zeroes it between orders.
bool BonusCellController::CheckWinSalt() {
    WinCount = WinCount + 1;
    if (WinCount == kSaltItems) {
        eng::Log::Debug("WinSalt");
        return true;
    }
    return false;
}

void BonusCellController::CloseContainer() {
    BonusActive = false;
    SaltActive = false;
    WinCount = 0;
    // Undoes both the outer cells hidden by salt mode and the colliders switched off as items were
    // placed.
    for (auto& c : BonusCells) SetCellActive(c.Get(), true);
    eng::tw::KillTweensOf(gameObject());
    Depth.Slide(gameObject());
    eng::tw::MoveY(gameObject(), StartPosY - kHiddenDrop, kCloseSeconds);
    clearPending_ = true;
    eng::Ref<BonusCellController> self(this);
    if (auto* panel = gameObject()->GetComponent<eng::Panel>()) {
        // The fade takes 0.3 s of the 0.7 s slide, so the cells are emptied while the board is
        // still moving but already invisible.
        eng::tw::Fade(panel, 0.0f, kFadeOutSeconds).OnComplete([self] {
            if (self) self->ClearCells();
        });
    } else {
        ClearCells();
    }
}

void BonusCellController::ClearCells() {
    clearPending_ = false;
    for (auto& c : BonusCells) {
        if (!c) continue;
        if (auto* img = c->gameObject()->GetComponent<eng::Image>()) img->sprite = eng::Sprite{};
        // The placed item is a child of its drop cell, so the cell itself survives for the next
        // order.
        if (auto* item = c->gameObject()->GetComponentInChildren<CellScript>())
            eng::Destroy(item->gameObject());
    }
}

CellScript* BonusCellController::PlacedItemHit(const eng::Ray& ray) const {
    for (const auto& c : BonusCells) {
        if (!c) continue;
        for (eng::GameObject* ch : c->gameObject()->Children()) {
            // An item already marked for destruction can still be among the children.
            if (ch->IsDestroyRequested() || !ch->ActiveInHierarchy()) continue;
            auto* cell = ch->GetComponent<CellScript>();
            auto* col = ch->GetComponent<eng::Collider>();
            if (cell && col && col->Intersect(ray)) return cell;
        }
    }
    return nullptr;
}
