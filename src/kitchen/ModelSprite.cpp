/*
 * Changes an item's look by writing into the material of each listed part; MaterialOf finds it by
 * the renderer's actual type, and parts of other types are skipped.
 */
#include "kitchen/ModelSprite.h"

#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/object/GameObject.h"

eng::Material* ModelSprite::MaterialOf(eng::Component* renderer) {
    if (auto* m = dynamic_cast<eng::MeshRenderer*>(renderer)) return &m->material;
    if (auto* b = dynamic_cast<eng::Billboard*>(renderer)) return &b->material;
    return nullptr;
}

void ModelSprite::SetNewSprite(const eng::Sprite& _NewSprite) {
    for (auto& r : AllObject)
        if (eng::Material* m = MaterialOf(r.Get())) m->mainTexture = _NewSprite;
}

void ModelSprite::SetColorGrill() {
    for (auto& r : AllObject) {
        eng::Material* m = MaterialOf(r.Get());
        if (!m) continue;
        // The rim flag is set on a copy that then replaces the part's material, leaving its other
        // settings as they were.
        eng::Material copy = *m;
        copy.SetInt("_RimEnabled", 1);
        *m = copy;
    }
    if (EffectGrill) {
        eng::GameObject* fx = EffectGrill.Spawn(gameObject());
        if (fx)
            if (auto* p = fx->GetComponentInChildren<eng::ParticleEffect>()) p->Play();
    }
}
