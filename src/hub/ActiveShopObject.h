#pragma once
#include <functional>
#include <vector>

#include "economy/TypeShop.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// Shows the selected item of one shop category among its objects (one per
// item index); the others stay hidden.
class ActiveShopObject : public eng::Component {
  public:
    TypeShop Type = TypeShop::Plate;
    std::vector<eng::Ref<eng::GameObject>> ObjectActive;
    // Optional, per index: fills an empty entry the first time it is shown, so a
    // scene that shows one look of many pays for that one only.
    std::vector<std::function<void(eng::GameObject*)>> BuildLook;

    void OnSetup() override;

    // The index shown after set-up.
    int Shown() const { return shown_; }

  private:
    int shown_ = -1;
};
