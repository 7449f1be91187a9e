#include "hub/ActiveShopObject.h"

#include "economy/JsonController.h"
#include "hub/ShopSelectionKey.h"

namespace {

// An item the save file does not own (a hand-edited store) is not shown.
bool Owned(TypeShop type, int index) {
    JsonController* jc = JsonController::Instance();
    if (!jc || !jc->DataInfo.InfoShop) return true;
    const ShopInfo& s = *jc->DataInfo.InfoShop;
    const std::vector<int>& list = type == TypeShop::Plate  ? s.Plate
                                   : type == TypeShop::Bank ? s.Bank
                                                            : s.BackGround;
    return index >= 0 && size_t(index) < list.size() && list[size_t(index)] == 1;
}

}  // namespace

void ActiveShopObject::OnSetup() {
    for (const auto& o : ObjectActive)
        if (o) o->SetActive(false);
    const IntKey* key = ShopSelectionKey(Type);
    int index = key ? key->Get() : 0;
    // A stored index past the rows (or not owned) shows the first item.
    if (index < 0 || size_t(index) >= ObjectActive.size() || !Owned(Type, index)) index = 0;
    if (ObjectActive.empty()) return;
    if (eng::GameObject* go = ObjectActive[size_t(index)].Get()) {
        if (size_t(index) < BuildLook.size() && BuildLook[size_t(index)] && go->ChildCount() == 0)
            BuildLook[size_t(index)](go);
        go->SetActive(true);
    }
    shown_ = index;
}
