/*
 * Gives a cell the sprite for its kind and grade, raises the grade on a merge, and runs an item's
 * time on the grill. A right item starts in ActiveBarGrill: the bar fills, the item becomes
 * servable, and a burn begins through DestroyGrillCell; a wrong item goes straight to
 * DestroyGrillCell. A press during the burn reaches SpawnGrillObject, which stops the burn, serves
 * the item and frees the grill. GrillBar and GrillSequence hold the two phases so that HoldGrill
 * can stop either one during a pause.
 */
#include "kitchen/CellScript.h"

#include <algorithm>

#include "core/DataController.h"
#include "core/GameSfx.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "economy/LevelPurse.h"
#include "engine/Engine.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tw.h"
#include "kitchen/GrillCell.h"
#include "kitchen/GrillController.h"
#include "kitchen/KitchenHooks.h"

namespace {
// The grill tutorial runs while a tutorial exists and the stored index is past 5.
bool GrillTutorial() {
    return TutorialHooks::Guide.IsSet() && Keys::TutorialGameIndex.Get() > 5;
}
}  // namespace

void CellScript::ShowIcon() {
    if (Icon && Data) Icon->sprite = Data->GetCellSprite(Type, Index);
}

void CellScript::SetInfoCell(TypeSell _Type, int _index) {
    if (DataController* dc = DataController::Instance()) Data = dc->GetData();
    Type = _Type;
    Index = _index;
    ShowIcon();
}

// Does not check that the next grade exists; InputController::Drop asks CheckThereisIndex before
// it calls this.
void CellScript::NextCell() {
    Index = Index + 1;
    ShowIcon();
    eng::GameObject* go = gameObject();
    TutorialHooks::Guide.Get().NextClick(go, 0.1f);
    if (auto* fx = go->GetComponentInChildren<eng::ParticleEffect>()) fx->Play();
    eng::tw::Scale(go, 1.5f, 0.1f).OnComplete([ref = eng::Ref<eng::GameObject>(go)] {
        if (ref) eng::tw::Scale(ref.Get(), 1.0f, 0.1f);
    });
}

// PickUp calls this before its own scale and move, so that the flight no longer pulls the cell
// away from the finger.
void CellScript::StopFlight() {
    Flight.Kill();
    FlightGrow.Kill();
}

void CellScript::SetColliderActive(bool on) {
    if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(on);
}

void CellScript::ActiveBarGrill() {
    // Read once and captured below, so the start and the end of one grilling agree even if the
    // stored index moves on in between.
    const bool tutorial = GrillTutorial();
    if (tutorial) TutorialHooks::Guide.Get().TimerGrill();
    if (BackBar) BackBar->gameObject()->SetActive(true);
    if (!BarGrill) return;
    BarGrill->fillAmount = 0.0f;
    eng::Ref<CellScript> self(this);
    GrillBar = eng::tw::Fill(BarGrill.Get(), 1.0f, kGrillSeconds);
    GrillBar.SetEase(eng::Ease::Linear).OnComplete([self, tutorial] {
        CellScript* cell = self.Get();
        if (!cell) return;
        if (tutorial) TutorialHooks::Guide.Get().LastGrillClick();
        if (cell->BackBar) cell->BackBar->gameObject()->SetActive(false);
        // Both are needed: the collider lets a press reach the item, and the flag makes
        // InputController serve it rather than pick it up.
        cell->GrillCellActive = true;
        cell->SetColliderActive(true);
        // Done: a small hop tells the player it can be served now.
        eng::tw::Scale(cell->gameObject(), 1.15f, 0.12f).OnComplete([self] {
            if (self) eng::tw::Scale(self->gameObject(), 1.0f, 0.12f);
        });
        GameSfx::Play(GameSfx::Pop);
        if (!tutorial) {
            // An untouched item lasts 3 s of filling plus 3 s of burning, 6 s in all, and can be
            // served only in the second half.
            cell->DestroyGrillCell(kBurnSeconds);
            return;
        }
        // In the grill tutorial the item only turns red; it never burns.
        cell->GrillSequence.Kill(false);
        cell->GrillSequence = eng::tw::Seq(cell->gameObject());
        cell->GrillSequence.Append(
            eng::tw::Color(cell->Icon.Get(), eng::Color(1.0f, 0.0f, 0.0f, 1.0f), kBurnSeconds)
                .SetEase(eng::Ease::Linear));
    });
    HoldIfPaused();
}

void CellScript::HoldIfPaused() {
    // An item let go on the grill after the pause opened (the back key mid-drag) waits too.
    if (GrillCell* g = GrillCell::Instance(); g && g->Holding()) HoldGrill(true);
}

void CellScript::DestroyGrillCell(float Timer) {
    // Replaces any earlier sequence, so one cell never has two burns running towards its
    // destruction.
    GrillSequence.Kill(false);
    GrillSequence = eng::tw::Seq(gameObject());
    eng::Ref<CellScript> self(this);
    GrillSequence.Append(
        eng::tw::Color(Icon.Get(), eng::Color(1.0f, 0.0f, 0.0f, 1.0f), Timer).SetEase(eng::Ease::Linear));
    GrillSequence.OnComplete([self] {
        CellScript* cell = self.Get();
        if (!cell) return;
        GameSfx::Play(GameSfx::Burn);
        eng::Destroy(cell->gameObject());
        // The grill takes drops again once the burnt item is gone.
        if (GrillCell* g = GrillCell::Instance()) g->ActiveGrillCell(true);
    });
    HoldIfPaused();
}

void CellScript::HoldGrill(bool hold) {
    if (hold) {
        GrillBar.Pause();
        GrillSequence.Pause();
    } else {
        GrillBar.Play();
        GrillSequence.Play();
    }
}

void CellScript::SpawnGrillObject() {
    if (!GrillCellActive) return;
    if (GrillTutorial()) TutorialHooks::Guide.Get().CloseAllTutorial();
    GrillCellActive = false;
    // Without this the burn could still finish, with its sound and a second freeing of the grill.
    GrillSequence.Kill(false);
    eng::Destroy(gameObject());
    GameSfx::Play(GameSfx::Serve);
    IKitchenQueue& queue = KitchenHooks::Queue.Get();
    if (queue.ServeCurrent(Type, Index, false, true)) {
        // A grilled serve earns its coins like any other item handed to a customer.
        KitchenHooks::Screen.Get().SetMoneyFinish(LevelPurse::PayFromSave(Type, Index));
    }
    if (GrillCell* g = GrillCell::Instance()) g->ActiveGrillCell(true);
    // Asked after the serve, so an order with another grilled line keeps the board open.
    if (!queue.CurrentWantsGrilled())
        if (GrillController* gc = GrillController::Instance()) gc->CloseContainer();
}
