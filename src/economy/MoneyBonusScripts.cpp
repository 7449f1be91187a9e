/*
 * Runs the tips jar: a fill from 0 to 1 that grows with tips, its display, and its payout or
 * disposal. CheckBonusMoney is the one place that changes the display to match the fill, so code
 * that alters the fill calls it afterwards, with 0 for a plain redraw. Active, mirrored in the
 * store, marks a jar that was already full at an earlier SaveActive. The fill itself reaches the
 * store through SaveTips.
 */
#include "economy/MoneyBonusScripts.h"

#include <algorithm>
#include <cmath>

#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "core/Sun.h"
#include "core/TutorialHooks.h"
#include "economy/MoneyController.h"
#include "economy/MoveMoneyController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/storage/SettingsStore.h"

void MoneyBonusScripts::OnSetup() {
    Active = Keys::MoneyBonusGames.Get();
    CountProssent = Keys::CountProssentMoneyBonus.Get();
    if (auto* b = OpenMoneyButton.Get()) {
        b->AddListener([this] { ClickGetMoney(); });
        // A jar not yet full cannot be collected; the tap still answers.
        b->AddRefusedListener([this] {
            if (auto* button = OpenMoneyButton.Get())
                RefusalFeedback::Show(button->gameObject(), kNotFullHint);
        });
    }
    if (auto* b = LooseButton.Get()) b->AddListener([this] { CloseContainer(); });
    // Must run before the redraw, because it may empty the jar that was just read from the store.
    SaveActive();
    CheckBonusMoney(0.0f);
}

void MoneyBonusScripts::SetActiveStored(int value) {
    Active = value;
    Keys::MoneyBonusGames.Set(value);
}

// Gives a full jar one more round: the first call that finds it full sets Active to 1, and the
// next call empties it and resets the mark.
void MoneyBonusScripts::SaveActive() {
    if (Active == 1) {
        CountProssent = 0.0f;
        SetActiveStored(0);
    } else if (IsFull()) {
        SetActiveStored(1);
    }
}

int MoneyBonusScripts::Percent() const {
    // Sums of 0.15 land a hair below the true value in floats (six gains
    // read 89.99...); the nudge keeps the percentages at 15, 30, ..., 90.
    return int(std::trunc(double(CountProssent) * 100.0 + 1e-3));
}

void MoneyBonusScripts::CheckBonusMoney(float setCount) {
    if (setCount > 0.0f)
        if (auto* fx = EffectGold.Get()) fx->Play();
    // A damaged stored fill (NaN) reads as empty.
    if (!std::isfinite(CountProssent)) CountProssent = 0.0f;
    // Overflow is cut off: after six gains of 0.15 the fill is about 0.9, and the seventh would
    // give 1.05 but stops at 1. The finite check has to come first, since clamp lets NaN through.
    CountProssent = std::clamp(CountProssent + setCount, 0.0f, 1.0f);
    if (auto* bar = Bar.Get()) bar->fillAmount = CountProssent;
    std::string pct = std::to_string(Percent());
    pct.push_back('%');
    if (auto* t = CountProssentText.Get()) t->text = pct;
    if (auto* t = TextTipsProssent.Get()) t->text = pct;

    eng::Text* looseLabel =
        LooseButton ? LooseButton->gameObject()->GetComponentInChildren<eng::Text>(true) : nullptr;
    eng::Image* collectLook = OpenMoneyButton ? OpenMoneyButton->Graphic() : nullptr;
    // A scene with fewer sprites keeps the picture it has, so look(2) then leaves the full look in
    // place.
    auto look = [&](size_t i) {
        if (collectLook && i < ButtonSprites.size()) collectLook->sprite = ButtonSprites[i];
    };
    eng::Animator* jar = Bank ? Bank->GetComponent<eng::Animator>() : nullptr;

    if (IsFull()) {
        if (looseLabel) looseLabel->text = "Loose it";
        look(1);
        if (auto* b = OpenMoneyButton.Get()) b->interactable = true;
        // At a stored level of 7 this gives 170. ClickGetMoney pays this field, so the payout
        // equals the amount last shown.
        CountMoney = Keys::CurrentLevelMax.Get() * 10 + 100;
        if (auto* t = CountMoneyText.Get()) {
            t->text = std::string(1, '+').append(std::to_string(CountMoney));
            t->gameObject()->SetActive(true);
        }
        if (auto* b = Blinks.Get()) b->SetActive(true);
        if (auto* fx = EffectTips.Get(); fx && fx->IsStopped()) fx->Play();
        if (jar) jar->SetInteger("Active", 1);
        // The tips tutorial is still due: start it; the collect button takes its tutorial look.
        if (Keys::TutorialGameIndex.Get() <= kTipsTutorial) {
            TutorialHooks::Flow.Get().ActiveTutorial(kTipsTutorial);
            look(2);
        }
    } else {
        if (auto* b = Blinks.Get()) b->SetActive(false);
        if (looseLabel) looseLabel->text = "Close";
        if (auto* b = OpenMoneyButton.Get()) b->interactable = false;
        look(0);
        if (auto* t = CountMoneyText.Get()) t->gameObject()->SetActive(false);
        if (jar) jar->SetInteger("Active", 0);
        if (auto* fx = EffectTips.Get(); fx && fx->IsPlaying()) fx->Stop();
    }
}

void MoneyBonusScripts::SaveTips() {
    Keys::CountProssentMoneyBonus.Set(CountProssent);
}

void MoneyBonusScripts::OpenContainer() {
    // Done before the panel check, so the tutorial ends even when no panel is assigned.
    if (TutorialHooks::Guide.Get().TutorialIndex() == kOpenJarTutorial) {
        TutorialHooks::Guide.Get().CloseAllTutorial();
        TutorialHooks::Flow.Get().ActiveAllButton();
    }
    eng::Panel* panel = CurrentContainer.Get();
    if (!panel) return;
    if (Sun* sun = ActiveSun.Get()) sun->Active(IsFull());
    if (auto* a = panel->gameObject()->GetComponent<eng::PanelAnimator>()) a->PlayIntro();
    panel->blocksInput = true;
}

void MoneyBonusScripts::CloseContainer() {
    if (Sun* sun = ActiveSun.Get()) sun->Diactive();
    if (eng::Panel* panel = CurrentContainer.Get()) {
        if (auto* a = panel->gameObject()->GetComponent<eng::PanelAnimator>()) a->PlayOutro();
        panel->blocksInput = false;
    }
    // Closing a full jar throws its tips away without pay. ClickGetMoney empties the jar before it
    // calls this method, so a collected jar skips this branch.
    if (IsFull()) {
        CountProssent = 0.0f;
        SetActiveStored(0);
        CheckBonusMoney(0.0f);
    }
}

void MoneyBonusScripts::ClickGetMoney() {
    // Only a full jar pays; the button is not interactable otherwise.
    if (!IsFull()) return;
    MoneyController* wallet = MoneyController::Instance();
    // Without a wallet the jar stays full and can still be collected later.
    if (!wallet) return;
    wallet->SetMoney(CountMoney);
    CountProssent = 0.0f;
    CheckBonusMoney(0.0f);
    CloseContainer();
    Active = 0;
    if (auto* mm = MoveMoneyController::Instance(); mm && StartPosMoney)
        mm->SpawnMoney(StartPosMoney->transform);
    // If the stored mark stayed at 1, the next SaveActive would wipe whatever had been gathered
    // since this payout.
    Keys::MoneyBonusGames.Set(0);
}
