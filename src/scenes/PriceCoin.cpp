/*
 * Each frame shows the coin and shifts the price text only while that text is all digits.
 */
#include "scenes/PriceCoin.h"

#include "engine/input/RectTransform.h"

// "250" counts as an amount; an empty text, "1,000" and "-5" do not.
bool PriceCoin::IsAmount(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void PriceCoin::OnFrame() {
    eng::Text* t = Price.Get();
    eng::GameObject* coin = Coin.Get();
    if (!t || !coin) return;
    const bool amount = IsAmount(t->text);
    if (coin->ActiveSelf() != amount) coin->SetActive(amount);
    if (auto* rt = t->gameObject()->GetComponent<eng::RectTransform>())
        rt->anchoredPosition.x = amount ? PricedX : 0.0f;
}
