#include "economy/AminOfflineMoney.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tw.h"

void AminOfflineMoney::OnCreate() {
    // Hidden until the first payment.
    gameObject()->transform.localScale = glm::vec3(0.0f);
}

void AminOfflineMoney::StartAmin(int countMoney) {
    eng::GameObject* go = gameObject();
    eng::tw::KillTweensOf(go);
    eng::tw::LocalMoveY(go, 0.0f, 0.0f);
    if (eng::Text3D* t = Text.Get()) t->text = std::to_string(countMoney);
    eng::Ref<eng::GameObject> ref = go;
    // The zero-length jump lands next frame; the rise and growth start after it.
    eng::tw::Delay(go, 0.0f, [ref] {
        eng::GameObject* g = ref.Get();
        if (!g) return;
        eng::tw::LocalMoveY(g, kRise, kRiseSeconds);
        eng::tw::Scale(g, kGrow, kGrowSeconds).OnComplete([ref] {
            if (eng::GameObject* g2 = ref.Get()) eng::tw::Scale(g2, 0.0f, kShrinkSeconds);
        });
    });
}
