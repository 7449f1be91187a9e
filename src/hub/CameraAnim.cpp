/*
 * Tweens the camera between the world position stored at setup, a point ahead of it and a given
 * local position.
 */
#include "hub/CameraAnim.h"

#include "engine/tween/Tw.h"

void CameraAnim::OnSetup() {
    StartPos = transform().Position();
}

void CameraAnim::MoveStartPos() {
    eng::tw::Move(gameObject(), StartPos, 0.5f);
}

void CameraAnim::MoveForward() {
    eng::tw::Move(gameObject(), StartPos + transform().Forward(), 0.1f);
}

void CameraAnim::MovePosShop(glm::vec3 pos) {
    eng::tw::LocalMove(gameObject(), pos, 0.5f);
}
