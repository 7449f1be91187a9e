/*
 * Copies one row's values into its widgets, skipping any that are not set.
 */
#include "rating/ContainerRating.h"

#include "engine/object/GameObject.h"

// Drops 203 per rank: rank 1 gives 10000, rank 2 gives 9797 and rank 48 gives 459. Rank 49 is set
// to 0, where the formula would give 256.
int ContainerRating::XpFor(int rank) {
    return rank == 49 ? 0 : 10203 - 203 * rank;
}

void ContainerRating::SetFillAmountBar(float _count) {
    CountBar = _count;
    if (eng::Image* b = Bar.Get()) b->fillAmount = _count;
}

void ContainerRating::SetIndex(int _index) {
    Index = _index;
    if (eng::Text* t = CountText.Get()) t->text = std::to_string(_index);
    if (eng::Text* t = TextXp.Get()) t->text = std::to_string(XpFor(_index)) + " XP";
}

void ContainerRating::SetName(const std::string& _name) {
    if (eng::Text* t = Name.Get()) t->text = _name;
}

void ContainerRating::SetImagePlayer() {
    if (eng::Image* img = gameObject()->GetComponent<eng::Image>()) img->sprite = ImagePlayer;
    if (eng::Text* t = Name.Get()) {
        t->text = "YOU";
        t->color = eng::Rgba(0, 201, 121, 255);
    }
}
