#pragma once
#include <vector>

#include "core/Singleton.h"
#include "core/TypeSell.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

// The serving table: served items stand on the current tray; a complete order
// starts the customer change, and a new tray grows when the old one is taken.
class Table : public Singleton<Table> {
  public:
    std::vector<eng::Ref<eng::GameObject>> CenterObject;
    eng::Template PrefabsPodnos;
    eng::Ref<eng::GameObject> TableSpawn;
    eng::Ref<eng::ParticleEffect> EffectSpawn;
    eng::Ref<eng::GameObject> SpawnPodnos;
    std::vector<eng::Ref<eng::GameObject>> CurrentObject;
    int IndexCount = 0;

    eng::GameObject* GetCurrentObject() const { return SpawnPodnos.Get(); }

    void OnSetup() override;
    void SpawnObject(const eng::Template& _model, int _countObject, TypeSell _typeCell, int IndexCell,
                     bool Salt, bool GrillActive);
    void ActiveChanAnim(bool _finishAnim);
    void Cleaner();
    void SpawnAllObject();

  private:
    void TakeCenters(eng::GameObject* tray);
};
