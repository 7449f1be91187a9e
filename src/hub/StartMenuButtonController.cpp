#include "hub/StartMenuButtonController.h"

#include <cmath>

#include "core/StoredKeys.h"
#include "economy/OfflineMoney.h"
#include "engine/tween/Tw.h"
#include "rating/RatingController.h"

int StartMenuButtonController::StarsFor(float x) {
    if (x >= 1.0f) return 5;
    if (x > 0.8f) return 4;
    if (x > 0.6f) return 3;
    if (x > 0.4f) return 2;
    if (x > 0.2f) return 1;
    return 0;
}

void StartMenuButtonController::OnEnable() {
    HubHooks::Restaurant.Set(this);
}

void StartMenuButtonController::OnDisable() {
    HubHooks::Restaurant.Clear(this);
}

void StartMenuButtonController::OnDestroy() {
    HubHooks::Restaurant.Clear(this);
}

void StartMenuButtonController::OnSetup() {
    // Every bubble on an active object at or below this one, in hierarchy order.
    AllBubble.clear();
    for (BubbleButton* b : gameObject()->GetComponentsInChildren<BubbleButton>()) AllBubble.push_back(b);
    if (eng::Button* b = ButtonCloseAllBubble.Get()) b->AddListener([this] { CloseBubble(); });
    seenMoney_ = Keys::Money.Get();
    StartRoutine(TimerCheck());
}

eng::Routine StartMenuButtonController::TimerCheck() {
    co_await eng::Wait(kFirstCheck);
    CheckStars();
    if (OfflineMoney* o = OfflineMoney::Instance()) o->CheckOffline();
}

void StartMenuButtonController::OnFrame() {
    // Any change of the balance (a reward, the table income, a dev key) refreshes the price looks.
    if (const int money = Keys::Money.Get(); money != seenMoney_) {
        seenMoney_ = money;
        CheckMoneyAllButton();
    }
}

void StartMenuButtonController::CloseBubble() {
    if (BubbleButton* b = CurrentOpenButton.Get()) b->CloseBubble();
}

bool StartMenuButtonController::CloseOpenBubble() {
    BubbleButton* b = CurrentOpenButton.Get();
    if (!b || !b->IsOpen()) return false;
    b->CloseBubble();
    return true;
}

void StartMenuButtonController::CheckStars() {
    MaxCountCost = 0;
    CurrentCountCost = 0;
    for (const eng::Ref<BubbleButton>& r : AllBubble)
        if (BubbleButton* b = r.Get()) {
            MaxCountCost += b->GetCountCost();
            CurrentCountCost += b->GetLevel();
        }
    CurrentFillAmount = MaxCountCost > 0 ? float(CurrentCountCost) / float(MaxCountCost) : 0.0f;
    const float b = Keys::BarUp.Get();
    float fill = (CurrentFillAmount - b) * 5.0f;
    // Float noise (0.8 + 0.2 reads 0.99999994) must not hold a step back.
    if (fill >= 1.0f - 1e-4f) {
        // One step per call: a bigger jump shows a full bar until the next check.
        // On the 0.2 grid the sum snaps to it so steps never drift; a hand-edited
        // value off the grid steps by exactly 0.2 from where it stands.
        float next = b + kBarStep;
        const float steps = std::round(next * 5.0f);
        if (std::fabs(next * 5.0f - steps) < 1e-3f) next = steps / 5.0f;
        Keys::BarUp.Set(next);
        fill = (CurrentFillAmount - next) * 5.0f;
    }
    if (eng::Image* bar = UpBar.Get()) bar->fillAmount = fill;
    if (RatingController* r = RatingController::Instance()) {
        r->SpawnContainers(CurrentFillAmount);
        r->ActiveAnimObject();
    }
    CheckMoneyAllButton();
    OpenStar();
}

void StartMenuButtonController::CheckMoneyAllButton() {
    for (const eng::Ref<BubbleButton>& r : AllBubble)
        if (BubbleButton* b = r.Get()) b->CheckCountMoney();
}

void StartMenuButtonController::OpenStar() {
    const int n = StarsFor(CurrentFillAmount);
    for (int i = 0; i < n && i < int(Stars.size()); ++i)
        if (eng::GameObject* s = Stars[size_t(i)].Get(); s && !s->ActiveSelf()) {
            s->SetActive(true);
            s->transform.localScale = glm::vec3(0.2f);
            eng::tw::Scale(s, 1.0f, 0.4f);
        }
}

void StartMenuButtonController::ActiveEffectStars() {
    const int n = StarsFor(CurrentFillAmount);
    if (n < 1 || n > int(EffectOpenStars.size())) return;
    if (eng::ParticleEffect* fx = EffectOpenStars[size_t(n - 1)].Get()) fx->Play();
}
