/*
 * Turns a shop category into a holder with one hidden child per shop row and a deferred builder
 * for each, passed to ActiveShopObject as two lists with matching indices. The public functions
 * differ in the category, the ShopLooks builder they wrap and, for the plate, the placement.
 */
#include "scenes/KitchenLooks.h"

#include <functional>

#include "economy/DataShop.h"
#include "engine/Engine.h"
#include "hub/ActiveShopObject.h"
#include "scenes/ShopLooks.h"

namespace {

// One holder per row, named after it; each look is built when first shown.
template <class Build>
eng::GameObject* Looks(eng::GameObject* parent, const char* name, TypeShop type, Build build) {
    eng::GameObject* holder = eng::CreateObject(name, parent);
    std::vector<eng::Ref<eng::GameObject>> objects;
    std::vector<std::function<void(eng::GameObject*)>> builders;
    const auto& shop = DataShop::Current();
    const size_t c = size_t(type);
    // A category beyond the end of the shop data still gets its holder and component, with both
    // lists empty.
    if (c < shop.size())
        for (const Shop& row : shop[c].Info) {
            eng::GameObject* look = eng::CreateObject(row.Name, holder);
            look->SetActive(false);
            objects.emplace_back(look);
            // row is copied because the builder runs later, when this loop's reference is gone.
            builders.emplace_back([build, row](eng::GameObject* at) { build(at, row); });
        }
    holder->AddComponentWith<ActiveShopObject>([&](ActiveShopObject& a) {
        a.Type = type;
        a.ObjectActive = std::move(objects);
        a.BuildLook = std::move(builders);
    });
    return holder;
}

}  // namespace

namespace KitchenLooks {

eng::GameObject* SlotPlate(eng::GameObject* slot, bool alt) {
    eng::GameObject* plate =
        Looks(slot, "Plate", TypeShop::Plate,
              [alt](eng::GameObject* p, const Shop& row) { return ShopLooks::BuildPlate(p, row, alt); });
    // Set on the holder, so it applies to whichever look is shown; the positive z puts the plate
    // behind the slot's origin.
    plate->transform.localPosition = {0.0f, 0.0f, 0.3f};
    plate->transform.localScale = glm::vec3(1.55f);
    return plate;
}

eng::GameObject* TipsBank(eng::GameObject* jar) {
    return Looks(jar, "Bank", TypeShop::Bank,
                 [](eng::GameObject* p, const Shop& row) { return ShopLooks::BuildBank(p, row); });
}

eng::GameObject* Backdrop(eng::GameObject* room) {
    return Looks(room, "Backdrop", TypeShop::BackGround,
                 [](eng::GameObject* p, const Shop& row) { return ShopLooks::BuildBackdrop(p, row, true); });
}

}  // namespace KitchenLooks
