#pragma once
#include <vector>

#include "engine/anim/Material.h"
#include "engine/input/Sprite.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

// On every served item's model: lays a new texture on it (the salted look) and
// gives it the grilled look (rim highlight and the grilled effect).
class ModelSprite : public eng::Component {
  public:
    // The parts that are re-textured and marked: MeshRenderers or Billboards.
    std::vector<eng::Ref<eng::Component>> AllObject;
    eng::Template EffectGrill;

    void SetNewSprite(const eng::Sprite& _NewSprite);
    void SetColorGrill();

    // The material of a MeshRenderer or Billboard, or null for anything else.
    static eng::Material* MaterialOf(eng::Component* renderer);
};
