/*
 * Sells the upgrade levels of one restaurant piece. The stored level picks both the price of the
 * next level and the look on display. Setup wires two buttons: the arrow opens the bubble and the
 * bubble itself buys. A purchase takes the coins, stores the raised level, refreshes price and
 * look, then closes the bubble. Arrow and bubble fade in opposite directions, and the start menu
 * controller remembers the open bubble so that opening another closes it.
 */
#include "hub/BubbleButton.h"

#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "economy/MoneyController.h"
#include "engine/Engine.h"
#include "engine/input/Image.h"
#include "engine/nav/NavObstacle.h"
#include "engine/tween/Tw.h"
#include "hub/StartMenuButtonController.h"

namespace {
void InputOn(const eng::Ref<eng::Panel>& p, bool on) {
    if (eng::Panel* panel = p.Get()) panel->blocksInput = on;
}
}  // namespace

eng::Panel* BubbleButton::ArrowPanel() const {
    eng::Button* a = ArroyButton.Get();
    return a ? a->gameObject()->GetComponent<eng::Panel>() : nullptr;
}

// A stored level above the number of prices is cut to it: with three costs a saved 5 becomes 3,
// which means fully upgraded.
void BubbleButton::OnCreate() {
    CurrentLevel = Keys::Upgrade(SaveName).Get();
    if (CurrentLevel > GetCountCost()) CurrentLevel = GetCountCost();
}

void BubbleButton::OnSetup() {
    if (eng::Text* t = NameText.Get()) t->text = SaveName;
    _CanvasGroup = gameObject()->GetComponent<eng::Panel>();
    CurrentButton = gameObject()->GetComponent<eng::Button>();
    CheckCountMoney();
    if (eng::Button* b = CurrentButton.Get()) {
        b->AddListener([this] { Buy(); });
        b->AddRefusedListener([this] { Refuse(); });
    }
    if (eng::Button* a = ArroyButton.Get()) a->AddListener([this] { OpenBubble(); });
    CheckCountMoney();
    ActiveObject();
}

void BubbleButton::Refuse() {
    RefusalFeedback::Show(gameObject(), "Not enough coins", {0.0f, 130.0f});
}

// Costs holds the price of leaving each level: with costs 100 and 250, level 0 shows 100, level 1
// shows 250 and level 2 has nothing left to sell. Call it again after the balance or the level
// changes, since the price and the lit state are worked out only here.
void BubbleButton::CheckCountMoney() {
    if (CurrentLevel < GetCountCost()) {
        const int price = Costs[size_t(CurrentLevel)];
        const bool affordable = Keys::Money.Get() >= price;
        if (eng::Button* b = CurrentButton.Get()) b->interactable = affordable;
        if (eng::Button* a = ArroyButton.Get())
            if (eng::Image* img = a->gameObject()->GetComponent<eng::Image>()) {
                img->sprite = IconArroy[affordable ? 0 : 1];
                // Out-of-reach upgrades stay quiet so the room is not a wall of locks.
                img->color.a = affordable ? 1.0f : 0.55f;
                a->gameObject()->transform.localScale = glm::vec3(affordable ? 1.0f : 0.7f);
            }
        if (eng::Text* t = CostText.Get()) t->text = std::to_string(price);
        return;
    }
    // Fully upgraded: running fades are stopped first, or they could go on changing the alpha set
    // here.
    if (eng::Panel* p = _CanvasGroup.Get()) {
        eng::tw::KillTweensOf(p);
        p->alpha = 0.0f;
        p->blocksInput = false;
    }
    if (eng::Button* a = ArroyButton.Get()) a->gameObject()->SetActive(false);
    open_ = false;
}

void BubbleButton::ActiveObject() {
    // A look is shown when its index equals the level, so a level beyond the list hides them all.
    for (size_t i = 0; i < ActiveObjects.size(); ++i) {
        eng::GameObject* look = ActiveObjects[i].Get();
        if (!look) continue;
        const bool shown = int(i) == CurrentLevel;
        look->SetActive(shown);
        // Walkers go around the look that shows only.
        for (eng::NavObstacle* o : look->GetComponentsInChildren<eng::NavObstacle>(true))
            o->SetEnabled(shown);
    }
}

void BubbleButton::Buy() {
    // Guards the lookup below, as the full level has no entry in Costs.
    if (CurrentLevel >= GetCountCost()) return;
    const int price = Costs[size_t(CurrentLevel)];
    if (Keys::Money.Get() < price) {
        Refuse();
        return;
    }
    GameSfx::Play(GameSfx::Coin);
    if (eng::ParticleEffect* fx = EffectSmokeUp.Get()) fx->Play();
    if (MoneyController* m = MoneyController::Instance())
        m->SetMoney(-price);
    else
        Keys::Money.Add(-std::int64_t(price));
    CurrentLevel += 1;
    Keys::Upgrade(SaveName).Set(CurrentLevel);
    // The level is already raised, so this shows the next price or, after the last purchase, hides
    // bubble and arrow.
    CheckCountMoney();
    if (StartMenuButtonController* c = StartMenuButtonController::Instance()) c->CheckStars();
    ActiveObject();
    if (eng::GameObject* look =
            CurrentLevel < int(ActiveObjects.size()) ? ActiveObjects[size_t(CurrentLevel)].Get() : nullptr) {
        look->transform.localScale = glm::vec3(0.85f);
        eng::tw::Scale(look, 1.0f, 0.35f);
    }
    FastClose();
}

void BubbleButton::OpenBubble() {
    StartMenuButtonController* c = StartMenuButtonController::Instance();
    if (c) {
        if (BubbleButton* open = c->GetCurrentOpenButton(); open && open != this) open->CloseBubble();
        c->SetOpenButton(this);
    }
    GameSfx::Play(GameSfx::Tap);
    CheckCountMoney();
    open_ = true;
    // The open bubble draws over its neighbours' arrows.
    if (eng::GameObject* holder = gameObject()->Parent()) holder->SetAsLastSibling();
    if (eng::Panel* arrow = ArrowPanel()) {
        eng::Ref<eng::Panel> ref = arrow;
        eng::tw::KillTweensOf(arrow);
        // The callback holds a Ref, so InputOn looks the panel up when the fade ends and skips one
        // that no longer exists.
        eng::tw::Fade(arrow, 0.0f, kFade).OnComplete([ref] { InputOn(ref, false); });
    }
    if (eng::Panel* p = _CanvasGroup.Get()) {
        eng::Ref<eng::Panel> ref = p;
        eng::tw::KillTweensOf(p);
        gameObject()->transform.localScale = glm::vec3(0.6f);
        eng::tw::Scale(gameObject(), 1.0f, kFade);
        eng::tw::Fade(p, 1.0f, kFade).OnComplete([ref] { InputOn(ref, true); });
    }
}

// At the full level nothing is faded, which keeps the arrow from coming back for a piece with no
// upgrade left. Otherwise the bubble stops taking input at once, while the arrow takes it again
// when its fade ends.
void BubbleButton::Close(float arrowFade) {
    if (CurrentLevel >= GetCountCost()) return;
    open_ = false;
    if (eng::Panel* arrow = ArrowPanel()) {
        eng::Ref<eng::Panel> ref = arrow;
        eng::tw::KillTweensOf(arrow);
        eng::tw::Fade(arrow, 1.0f, arrowFade).OnComplete([ref] { InputOn(ref, true); });
    }
    if (eng::Panel* p = _CanvasGroup.Get()) {
        p->blocksInput = false;
        eng::tw::KillTweensOf(p);
        eng::tw::Fade(p, 0.0f, kFade);
    }
}

void BubbleButton::CloseBubble() {
    Close(kFade);
}

// Only the arrow skips its fade; the bubble still fades out over kFade.
void BubbleButton::FastClose() {
    Close(0.0f);
}
