/*
 * Swaps a board's world z between slide depth and shown depth, leaving x and y to the caller's
 * tweens.
 */
#include "kitchen/BoardDepth.h"

void BoardDepth::Slide(eng::GameObject* board) {
    if (!board || !slideZ) return;
    glm::vec3 p = board->transform.Position();
    // Taken once, so a slide begun before the last one settled cannot record the slide depth.
    if (!shownZ_) shownZ_ = p.z;
    p.z = *slideZ;
    board->transform.SetPosition(p);
}

void BoardDepth::Settle(eng::GameObject* board) {
    if (!board || !shownZ_) return;
    glm::vec3 p = board->transform.Position();
    p.z = *shownZ_;
    board->transform.SetPosition(p);
}
