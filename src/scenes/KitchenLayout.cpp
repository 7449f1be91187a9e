#include "scenes/KitchenLayout.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "kitchen/ModelSprite.h"
#include "kitchen/Podnos.h"

namespace KitchenLayout {

eng::Template MakeItemModel(const eng::Sprite& icon, const std::string& name) {
    const eng::Template smoke{"GrillSmoke", [](eng::GameObject* parent) {
                                  eng::GameObject* go = eng::CreateObject("GrillSmoke", parent);
                                  go->transform.localPosition = {0.0f, 0.45f, -0.05f};
                                  auto* fx = go->AddComponent<eng::ParticleEffect>();
                                  fx->style = eng::ParticleStyle::Smoke;
                                  fx->color = eng::Color(0.85f, 0.82f, 0.8f, 0.8f);
                                  fx->loop = true;
                                  fx->duration = 1.6f;
                                  fx->size = 0.5f;
                                  fx->count = 8;
                                  return go;
                              }};
    return eng::Template{"Item " + name, [icon, name, smoke](eng::GameObject* parent) {
                             eng::GameObject* go = eng::CreateObject("Item " + name, parent);
                             auto* board = go->AddComponent<eng::Billboard>();
                             board->size = glm::vec2(kItemModelSize);
                             board->material.mainTexture = icon;
                             board->material.unlit = true;
                             go->AddComponentWith<ModelSprite>([&](ModelSprite& m) {
                                 m.AllObject = {eng::Ref<eng::Component>(board)};
                                 m.EffectGrill = smoke;
                             });
                             return go;
                         }};
}

std::shared_ptr<ScriptebleObjectCellInfo> MakeKitchenCatalog(const ScriptebleObjectCellInfo& plain) {
    auto catalog = std::make_shared<ScriptebleObjectCellInfo>(plain);
    for (auto& row : catalog->Info) {
        row.Model.clear();
        for (size_t g = 0; g < row.Icons.size(); ++g)
            row.Model.push_back(
                MakeItemModel(row.Icons[g], g < row.Names.size() ? row.Names[g] : row.Icons[g].id));
    }
    return catalog;
}

eng::Template MakeTrayTemplate() {
    return eng::Template{"Tray", [](eng::GameObject* parent) {
                             eng::GameObject* tray = eng::CreateObject("Tray", parent);
                             eng::GameObject* board = eng::CreateObject("Board", tray);
                             // Tilted towards the camera so its top reads as a tray.
                             board->transform.SetLocalEulerAngles({-28.0f, 0.0f, 0.0f});
                             board->transform.localScale = {3.0f, 0.28f, 1.2f};
                             auto* mesh = board->AddComponent<eng::MeshRenderer>();
                             mesh->mesh = eng::MeshKind::Tray;
                             mesh->material.color = eng::Hex(0xE7A867);
                             std::vector<eng::Ref<eng::GameObject>> centers;
                             for (int i = 0; i < kTrayPlaces; ++i) {
                                 eng::GameObject* place =
                                     eng::CreateObject("Place" + std::to_string(i), tray);
                                 place->transform.localPosition = kTrayPlace[size_t(i)];
                                 centers.emplace_back(place);
                             }
                             tray->AddComponentWith<Podnos>([&](Podnos& p) { p.Centers = centers; });
                             return tray;
                         }};
}

}  // namespace KitchenLayout
