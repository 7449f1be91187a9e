/*
 * Slides the grill board between its shown height and a hidden one below, fading its panel. Both
 * slides kill the previous one first and measure from StartPosY, so reversing midway does not
 * shift the resting place.
 */
#include "kitchen/GrillController.h"

#include "core/GameSfx.h"
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tw.h"

void GrillController::OnSetup() {
    StartPosY = transform().Position().y;
    if (opened_) return;
    glm::vec3 p = transform().Position();
    // A shown height of 1 puts the hidden board at -4.
    p.y = StartPosY - kHiddenDrop;
    transform().SetPosition(p);
}

void GrillController::OpenContainer() {
    // An open before set-up finds no height stored, so it takes the current one.
    if (StartPosY == 0.0f) StartPosY = transform().Position().y;
    if (!SetupDone()) opened_ = true;
    // A close still sliding out would otherwise outlast this slide and leave the board hidden.
    eng::tw::KillTweensOf(gameObject());
    Depth.Slide(gameObject());
    eng::Ref<GrillController> self(this);
    eng::tw::MoveY(gameObject(), StartPosY, kOpenSeconds).OnComplete([self] {
        if (self) self->Depth.Settle(self->gameObject());
    });
    if (auto* panel = gameObject()->GetComponent<eng::Panel>()) eng::tw::Fade(panel, 1.0f, 0.0f);
    GameSfx::Play(GameSfx::Whoosh);
}

void GrillController::CloseContainer() {
    eng::tw::KillTweensOf(gameObject());
    // Goes behind the grid again before moving, since a finished open had settled the board at its
    // own depth.
    Depth.Slide(gameObject());
    eng::tw::MoveY(gameObject(), StartPosY - kHiddenDrop, kCloseSeconds);
    if (auto* panel = gameObject()->GetComponent<eng::Panel>()) eng::tw::Fade(panel, 0.0f, kFadeOutSeconds);
}
