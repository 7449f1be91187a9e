#pragma once
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "scenes/KitchenLayout.h"

// The save-data owner: one object holding the JsonController (and the shop
// content it reads). Call first in every scene builder so its set-up runs
// before any reader of the save data; later scenes' copies remove themselves.
void BuildSaveData(eng::Scene& scene);

// Kitchen: top bar (coins, diamonds, energy with countdown), energy panel and
// the flying reward icons. Sets build.hud.
void BuildKitchenHud(KitchenBuild& build);
// Kitchen: the tips jar on the counter, its tap target and the tips panel.
void BuildTipsJar(KitchenBuild& build);
// Hub: the same top bar, energy panel and flying icons on the given canvas.
void BuildHubHud(eng::Scene& scene, eng::GameObject* canvas);
