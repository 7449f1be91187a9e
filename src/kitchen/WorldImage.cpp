#include "kitchen/WorldImage.h"

#include "engine/GameObject.h"
#include "engine/Panel.h"

void WorldImage::OnSetup() { Sync(); }

void WorldImage::OnFrame() { Sync(); }

void WorldImage::Sync() {
    eng::GameObject* go = gameObject();
    auto* image = go->GetComponent<eng::Image>();
    auto* board = go->GetComponent<eng::Billboard>();
    if (!image || !board) return;
    if (!baseTaken_) {
        baseLocal_ = go->transform.localPosition;
        baseTaken_ = true;
    }
    bool visible = image->Enabled() && !image->sprite.Empty();
    if (visibleWith && !visibleWith->Enabled()) visible = false;
    board->material.mainTexture = image->sprite;
    eng::Color c = image->color;
    c.a *= eng::Panel::EffectiveAlpha(go);
    board->material.color = c;
    if (c.a <= 0.001f) visible = false;
    board->SetEnabled(visible);

    // A horizontal fill from the left: the quad narrows and keeps its left edge.
    float w = size.x;
    glm::vec3 local = go->transform.localPosition;
    if (image->fillMethod == eng::Image::Horizontal) {
        const float fill = image->EffectiveFill();
        w = size.x * fill;
        const float shift = (size.x - w) * 0.5f;
        local.x = baseLocal_.x + (image->fillOrigin == 1 ? shift : -shift);
        go->transform.localPosition = local;
        if (fill <= 0.001f) board->SetEnabled(false);
    }
    board->size = glm::vec2(w, size.y);
}
