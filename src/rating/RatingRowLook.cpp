/*
 * Compares sprites each frame because SetImagePlayer sends no signal, and recolours only when the
 * answer changes. A rival's row that was never the player's keeps its original colours.
 */
#include "rating/RatingRowLook.h"

#include "engine/object/GameObject.h"
#include "rating/ContainerRating.h"

void RatingRowLook::OnFrame() {
    const ContainerRating* row = gameObject()->GetComponent<ContainerRating>();
    eng::Image* bg = gameObject()->GetComponent<eng::Image>();
    if (!row || !bg) return;
    const bool player = bg->sprite == row->ImagePlayer;
    if (player == player_) return;
    player_ = player;
    bg->color = player ? eng::Hex(0xD9F7E6) : eng::Hex(0xFFFBF3);
    if (eng::Image* b = Badge.Get()) b->color = player ? eng::Rgba(0, 201, 121, 255) : eng::Hex(0xFFB38A);
}
