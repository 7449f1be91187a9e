#pragma once
#include "engine/input/Text.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// The coin beside a price shows only while the text is an amount: "Owned" or "Open" stands alone,
// centred on its pill, instead of reading as a price.
class PriceCoin : public eng::Component {
  public:
    eng::Ref<eng::Text> Price;
    eng::Ref<eng::GameObject> Coin;
    float PricedX = 0.0f;  // the text's x beside the coin

    static bool IsAmount(const std::string& s);
    void OnFrame() override;
};
