/*
 * Finds the tap that brings the bot closer to buying one restaurant upgrade. A purchase takes two
 * taps from separate calls: the arrow of the cheapest affordable bubble, then the bubble once it
 * is open. The caller owns the bought flag: NextTap sets it when it hands out the buying tap and
 * returns nothing while it stays set.
 */
#include "app/BotUpgrades.h"

#include <climits>

#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "hub/StartMenuButtonController.h"

namespace {
// The object needs a Panel of its own, nearly opaque; without one it does not count as ready for a
// tap.
bool Takes(const eng::GameObject* go) {
    const eng::Panel* p = go ? go->GetComponent<eng::Panel>() : nullptr;
    return go && go->ActiveInHierarchy() && p && p->alpha > 0.99f && eng::Panel::BlocksInputInHierarchy(go);
}

glm::vec2 ScreenOf(eng::Engine& e, const eng::GameObject* go) {
    const auto* rt = go->GetComponent<eng::RectTransform>();
    return eng::Canvas::CanvasToScreen(rt->CanvasRect().Center(), e.ScreenSize());
}
}  // namespace

std::optional<glm::vec2> BotUpgrades::NextTap(eng::Engine& e, bool& bought) {
    StartMenuButtonController* c = StartMenuButtonController::Instance();
    if (!c || bought) return std::nullopt;
    const int money = Keys::Money.Get();
    // An open bubble that the balance pays: tap it to buy.
    if (BubbleButton* open = c->GetCurrentOpenButton(); open && open->IsOpen()) {
        eng::Button* b = open->CurrentButton.Get();
        if (Takes(open->gameObject()) && b && b->interactable) {
            bought = true;
            return ScreenOf(e, open->gameObject());
        }
        if (!Takes(open->gameObject())) return std::nullopt;  // still fading in
    }
    BubbleButton* cheapest = nullptr;
    int price = INT_MAX;
    for (const eng::Ref<BubbleButton>& r : c->AllBubble) {
        BubbleButton* b = r.Get();
        // The level is also the index of the next price. With 3 costs, levels 0 to 2 have a price
        // and a bubble at level 3 is skipped.
        if (!b || b->GetLevel() >= b->GetCountCost()) continue;
        const int p = b->Costs[size_t(b->GetLevel())];
        if (p <= money && p < price) {
            price = p;
            cheapest = b;
        }
    }
    // If the cheapest bubble is already open, its arrow is not tapped again; the buying tap comes
    // from the branch above.
    if (!cheapest || cheapest->IsOpen()) return std::nullopt;
    eng::Button* arrow = cheapest->ArroyButton.Get();
    if (!arrow || !Takes(arrow->gameObject())) return std::nullopt;
    return ScreenOf(e, arrow->gameObject());
}

int BotUpgrades::ShownStars(eng::Engine&) {
    int n = 0;
    if (StartMenuButtonController* c = StartMenuButtonController::Instance())
        for (const eng::Ref<eng::GameObject>& s : c->Stars)
            if (s && s->ActiveSelf()) ++n;
    return n;
}
