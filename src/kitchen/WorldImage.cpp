/*
 * Brings a Billboard in line with the Image beside it, once at setup and then every frame. Each
 * pass records the rest position if that is still to be done and refreshes the cached panels, then
 * works out visibility, tint and width and writes them to the board.
 */
#include "kitchen/WorldImage.h"

#include <algorithm>

#include "engine/object/GameObject.h"

void WorldImage::OnSetup() {
    Sync();
}

void WorldImage::OnFrame() {
    Sync();
}

// The first walk compares the parents with the cached chain, and only a difference leads to the
// rebuilding walk. Objects are compared, not their components, so a Panel added to an unchanged
// chain is found at the next rebuild.
void WorldImage::RefreshPanels() {
    size_t n = 0;
    bool same = true;
    for (const eng::GameObject* g = gameObject(); g; g = g->Parent(), ++n)
        if (n >= chain_.size() || chain_[n] != g) same = false;
    if (same && n == chain_.size()) return;
    chain_.clear();
    panels_.clear();
    for (const eng::GameObject* g = gameObject(); g; g = g->Parent()) {
        chain_.push_back(g);
        for (const auto& c : g->Components())
            if (auto* p = dynamic_cast<eng::Panel*>(c.get())) panels_.emplace_back(p);
    }
}

void WorldImage::Sync() {
    eng::GameObject* go = gameObject();
    if (!image_) image_ = go->GetComponent<eng::Image>();
    if (!board_) board_ = go->GetComponent<eng::Billboard>();
    eng::Image* image = image_.Get();
    eng::Billboard* board = board_.Get();
    if (!image || !board) return;
    // Taken once only, because the fill below moves this same position and a second reading would
    // add the shifts up.
    if (!baseTaken_) {
        baseLocal_ = go->transform.localPosition;
        baseTaken_ = true;
    }
    RefreshPanels();
    bool visible = image->Enabled() && !image->sprite.Empty();
    if (visibleWith && !visibleWith->Enabled()) visible = false;
    board->material.mainTexture = image->sprite;
    eng::Color c = image->color;
    // Alphas multiply: two enabled panels at 0.5 leave a quarter of the image's own alpha.
    for (const auto& p : panels_)
        if (p && p->Enabled()) c.a *= std::clamp(p->alpha, 0.0f, 1.0f);
    board->material.color = c;
    if (c.a <= 0.001f) visible = false;

    // A horizontal fill from the left: the quad narrows and keeps its left edge.
    float w = size.x;
    if (image->fillMethod == eng::Image::Horizontal) {
        const float fill = image->EffectiveFill();
        w = size.x * fill;
        // With a width of 2 and a fill of 0.25, the quad is 0.5 wide and moves 0.75 to the left,
        // so its left edge stays at -1. A fillOrigin of 1 moves it right and keeps the right edge
        // instead.
        const float shift = (size.x - w) * 0.5f;
        go->transform.localPosition.x = baseLocal_.x + (image->fillOrigin == 1 ? shift : -shift);
        if (fill <= 0.001f) visible = false;
    }
    board->size = glm::vec2(w, size.y);
    if (board->Enabled() != visible) board->SetEnabled(visible);
}
