#include "scenes/HubMenuCover.h"

#include "hub/FollowPanel.h"

void FadeMenuItemsWithMenu(eng::GameObject* menuObj, eng::Panel* menu) {
    if (!menuObj || !menu) return;
    // The menu itself stays at full alpha while closed; its items follow whether it takes input.
    for (size_t i = 0; i < menuObj->ChildCount(); ++i) {
        eng::GameObject* item = menuObj->Child(i);
        if (item->GetComponent<eng::Panel>()) continue;
        item->AddComponent<eng::Panel>();
        item->AddComponentWith<FollowPanel>([&](FollowPanel& f) { f.Source = menu; });
    }
}
