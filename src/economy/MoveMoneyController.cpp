/*
 * Spawns a batch of icons at a reward's origin and starts each one on its flight. The public
 * methods record the origin, choose a target, a prefab and a sprite index, and leave the work to
 * Spawn. Coin and diamond targets come from the wallet, while the caller supplies the energy
 * target. With no target or no prefab, nothing appears.
 */
#include "economy/MoveMoneyController.h"

#include "core/GameEnv.h"
#include "economy/MoneyController.h"
#include "economy/MoneyMoveScrpts.h"
#include "engine/Engine.h"
#include "engine/input/Image.h"
#include "engine/input/RectTransform.h"

void MoveMoneyController::OnFrame() {
    if (GameEnv::DevKeys() && eng::CurrentEngine().GetInput().KeyDown(eng::Key::Space))
        SpawnMoney(transform());
}

void MoveMoneyController::SpawnMoney(const eng::Transform& from) {
    StartPos = from.Owner();
    MoneyController* wallet = MoneyController::Instance();
    EndPos = wallet ? wallet->GetPosTargetMoney() : nullptr;
    if (EndPos) Spawn(PrefabsMoney, from, EndPos->transform, 0);
}

void MoveMoneyController::SpawnDiamond(const eng::Transform& from) {
    StartPos = from.Owner();
    MoneyController* wallet = MoneyController::Instance();
    eng::GameObject* to = wallet ? wallet->GetPosTargetDiamond() : nullptr;
    if (to) Spawn(PrefabsDiamond, from, to->transform, 2);
}

// Energy flies on the coin prefab; sprite index 1 swaps the picture.
void MoveMoneyController::SpawnEnergy(const eng::Transform& from, eng::GameObject* to) {
    StartPos = from.Owner();
    EndPos = to;
    if (EndPos) Spawn(PrefabsMoney, from, EndPos->transform, 1);
}

void MoveMoneyController::Spawn(const eng::Template& prefab, const eng::Transform& from,
                                const eng::Transform& to, size_t sprite) {
    if (!prefab) return;
    // Icons fly over every panel opened since the scene was built.
    gameObject()->SetAsLastSibling();
    const glm::vec2 start = MoneyMoveScrpts::CanvasPointOf(from);
    for (int i = 0; i < kIcons; ++i) {
        eng::GameObject* icon = prefab.Spawn(gameObject());
        if (!icon) continue;
        // Must come before MoveTarget, which reads the icon's current canvas position as the start
        // of its flight.
        if (auto* rt = icon->GetComponent<eng::RectTransform>()) rt->SetCanvasPosition(start);
        if (auto* mover = icon->GetComponent<MoneyMoveScrpts>()) mover->MoveTarget(to, RandomPos);
        // If the sprite list is too short for the index, the icon keeps its prefab's picture.
        if (auto* img = icon->GetComponent<eng::Image>(); img && sprite < MoneyEnergyDiamond.size())
            img->sprite = MoneyEnergyDiamond[sprite];
    }
}
