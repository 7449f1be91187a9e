/*
 * Puts served items on the current tray and brings in a fresh tray between orders. Setup spawns
 * the first tray and copies its place points; each serve picks a point, spawns the model there and
 * records the copy. Cleaner has to run before the next order's serves, because it resets the place
 * counter and the item list along with the tray.
 */
#include "kitchen/Table.h"

#include "core/DataController.h"
#include "engine/Engine.h"
#include "engine/tween/Tw.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/ModelSprite.h"
#include "kitchen/Podnos.h"

namespace {
// If the board, the loaded data or the copy's ModelSprite is absent, the copy keeps the look it
// was spawned with.
void Retexture(eng::GameObject* copy, TypeSell type, int index) {
    BonusCellController* board = BonusCellController::Instance();
    DataController* dc = DataController::Instance();
    ModelSprite* sprite = copy->GetComponent<ModelSprite>();
    if (!board || !dc || !dc->GetData() || !sprite) return;
    sprite->SetNewSprite(dc->GetData()->GetCellNewSpriteInSalt(type, index, board->GetIndexSalt()));
}

bool SaltBoardOpen() {
    BonusCellController* board = BonusCellController::Instance();
    return board && board->SaltActive;
}
}  // namespace

// The list is cleared first, so a tray without a Podnos leaves it empty and serves fall back to
// the tray itself as parent.
void Table::TakeCenters(eng::GameObject* tray) {
    CenterObject.clear();
    if (!tray) return;
    if (auto* podnos = tray->GetComponent<Podnos>()) CenterObject = podnos->GetCenters();
}

void Table::OnSetup() {
    eng::GameObject* tray = PrefabsPodnos.Spawn(TableSpawn.Get());
    SpawnPodnos = tray;
    TakeCenters(tray);
}

void Table::SpawnObject(const eng::Template& _model, int _countObject, TypeSell _typeCell, int IndexCell,
                        bool Salt, bool GrillActive) {
    eng::GameObject* copy = nullptr;
    // Only while the salt board is open does a serve take its salted look: on a
    // longer order the salted line alone, on a one-line order the one item.
    const bool saltedLook = SaltBoardOpen() && (Salt || _countObject <= 1);
    if (_countObject > 1) {
        // Raised before use, so a longer order fills points 1, 2, 3 and so on and leaves point 0
        // to one-line orders.
        IndexCount = IndexCount + 1;
        eng::GameObject* place =
            IndexCount < int(CenterObject.size()) ? CenterObject[size_t(IndexCount)].Get() : nullptr;
        copy = _model.Spawn(place ? place : SpawnPodnos.Get());
        if (copy) {
            copy->transform.localScale = copy->transform.localScale / 1.5f;
            CurrentObject.emplace_back(copy);
            if (saltedLook) Retexture(copy, _typeCell, IndexCell);
        }
    } else {
        eng::GameObject* place = !CenterObject.empty() ? CenterObject[0].Get() : nullptr;
        copy = _model.Spawn(place ? place : SpawnPodnos.Get());
        if (copy) {
            CurrentObject.emplace_back(copy);
            if (saltedLook) Retexture(copy, _typeCell, IndexCell);
        }
    }
    if (copy) {
        if (GrillActive)
            if (auto* sprite = copy->GetComponent<ModelSprite>()) sprite->SetColorGrill();
        // Land with a small pop so the serve reads at a glance.
        const glm::vec3 scale = copy->transform.localScale;
        // The scale is read after any division by 1.5, so the pop ends at the right size: an item
        // of scale 1 on a longer order starts at 0.2 and settles at about 0.67.
        copy->transform.localScale = scale * 0.3f;
        eng::tw::Scale(copy, scale, 0.25f).SetEase(eng::Ease::OutBack);
    }
    if (EffectSpawn) EffectSpawn->Play();
}

void Table::ActiveChanAnim(bool _finishAnim) {
    if (!_finishAnim) return;
    if (eng::GameObject* tray = SpawnPodnos.Get())
        if (auto* podnos = tray->GetComponent<Podnos>()) podnos->FinishAnim();
}

void Table::Cleaner() {
    // Only the reference is replaced here; the previous tray is not destroyed by this method.
    eng::GameObject* tray = PrefabsPodnos.Spawn(TableSpawn.Get());
    SpawnPodnos = tray;
    if (tray) {
        const glm::vec3 scale = tray->transform.localScale;
        // Zero scale hides the new tray during the half-second wait. Its centres are taken at
        // once, so a serve made while it grows already finds its place.
        tray->transform.localScale = glm::vec3(0.0f);
        TakeCenters(tray);
        eng::Sequence seq = eng::tw::Seq(tray);
        seq.AppendInterval(0.5f);
        seq.Append(eng::tw::Scale(tray, scale, 0.5f));
    } else {
        CenterObject.clear();
    }
    CurrentObject.clear();
    IndexCount = 0;
}

void Table::SpawnAllObject() {
    for (auto& item : CurrentObject)
        if (item) item->SetActive(true);
}
