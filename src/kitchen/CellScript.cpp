#include "kitchen/CellScript.h"

#include <algorithm>

#include "core/DataController.h"
#include "core/GameSfx.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tw.h"
#include "kitchen/GrillCell.h"
#include "kitchen/GrillController.h"
#include "kitchen/InputController.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/UiController.h"

// The tutorial hooks compile in once the tutorial classes exist; until then
// there is never an active tutorial to call.
#if __has_include("tutorial/TutorialGenerator.h")
#include "engine/storage/SettingsStore.h"
#include "tutorial/TutorialGenerator.h"
#define PB_HAVE_TUTORIAL 1
#endif

namespace {
#ifdef PB_HAVE_TUTORIAL
// The grill tutorial runs while a tutorial exists and the stored index is past 5.
TutorialGenerator* GrillTutorial() {
    TutorialGenerator* tg = TutorialGenerator::Instance();
    return tg && Keys::TutorialGameIndex.Get() > 5 ? tg : nullptr;
}
#endif

Level* CurrentCustomer() {
    LevelController* lc = LevelController::Instance();
    if (!lc || lc->GetCountPlayer() <= 0) return nullptr;
    eng::GameObject* go = lc->GetCurrentCharaster();
    return go ? go->GetComponent<Level>() : nullptr;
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

void CellScript::NextCell() {
    Index = Index + 1;
    ShowIcon();
    eng::GameObject* go = gameObject();
#ifdef PB_HAVE_TUTORIAL
    if (TutorialGenerator* tg = TutorialGenerator::Instance()) tg->NextClick(go, 0.1f);
#endif
    if (auto* fx = go->GetComponentInChildren<eng::ParticleEffect>()) fx->Play();
    eng::tw::Scale(go, 1.5f, 0.1f).OnComplete([ref = eng::Ref<eng::GameObject>(go)] {
        if (ref) eng::tw::Scale(ref.Get(), 1.0f, 0.1f);
    });
}

void CellScript::SetColliderActive(bool on) {
    if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(on);
}

void CellScript::ActiveBarGrill() {
    bool tutorial = false;
#ifdef PB_HAVE_TUTORIAL
    if (TutorialGenerator* tg = GrillTutorial()) {
        tg->TimerGrill();
        tutorial = true;
    }
#endif
    if (BackBar) BackBar->gameObject()->SetActive(true);
    if (!BarGrill) return;
    BarGrill->fillAmount = 0.0f;
    eng::Ref<CellScript> self(this);
    eng::tw::Fill(BarGrill.Get(), 1.0f, kGrillSeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, tutorial] {
            CellScript* cell = self.Get();
            if (!cell) return;
#ifdef PB_HAVE_TUTORIAL
            if (tutorial)
                if (TutorialGenerator* tg = TutorialGenerator::Instance()) tg->LastGrillClick();
#endif
            if (cell->BackBar) cell->BackBar->gameObject()->SetActive(false);
            cell->GrillCellActive = true;
            cell->SetColliderActive(true);
            // Done: a small hop tells the player it can be served now.
            eng::tw::Scale(cell->gameObject(), 1.15f, 0.12f).OnComplete([self] {
                if (self) eng::tw::Scale(self->gameObject(), 1.0f, 0.12f);
            });
            GameSfx::Play(GameSfx::Pop);
            if (!tutorial) {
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
}

void CellScript::DestroyGrillCell(float Timer) {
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
        if (GrillCell* g = GrillCell::Instance()) g->ActiveGrillCell(true);
    });
}

void CellScript::SpawnGrillObject() {
    if (!GrillCellActive) return;
#ifdef PB_HAVE_TUTORIAL
    if (TutorialGenerator* tg = GrillTutorial()) tg->CloseAllTutorial();
#endif
    GrillCellActive = false;
    GrillSequence.Kill(false);
    eng::Destroy(gameObject());
    GameSfx::Play(GameSfx::Serve);
    Level* customer = CurrentCustomer();
    if (customer) {
        customer->Spawn(Type, Index, false, true);
        // A grilled serve earns its coins like any other item handed to a customer.
        const int coins = InputController::PayFor(Type, Index);
        if (UiController* ui = UiController::Instance()) ui->SetMoneyFinish(coins);
    }
    if (GrillCell* g = GrillCell::Instance()) g->ActiveGrillCell(true);
    bool grilledLeft = false;
    if (customer) {
        const auto& grill = customer->GetGrill();
        grilledLeft = std::find(grill.begin(), grill.end(), true) != grill.end();
    }
    if (!grilledLeft)
        if (GrillController* gc = GrillController::Instance()) gc->CloseContainer();
}
