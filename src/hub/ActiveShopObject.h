#pragma once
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

    void OnSetup() override;

    // The index shown after set-up.
    int Shown() const { return shown_; }

  private:
    int shown_ = -1;
};
