#pragma once
#include <string>

#include "engine/input/Image.h"
#include "engine/input/Sprite.h"
#include "engine/input/Text.h"
#include "engine/object/Component.h"

// One row of the rating board: rank, name, bar and XP figure.
class ContainerRating : public eng::Component {
  public:
    eng::Ref<eng::Image> Bar;
    float CountBar = 0.0f;
    eng::Ref<eng::Image> Ground;
    eng::Ref<eng::Text> CountText;
    int Index = 0;
    eng::Sprite ImagePlayer;
    eng::Ref<eng::Text> Name;
    eng::Ref<eng::Text> TextXp;

    float GetCountBar() const { return CountBar; }
    int GetIndex() const { return Index; }

    void SetFillAmountBar(float _count);
    void SetIndex(int _index);
    void SetName(const std::string& _name);
    void SetImagePlayer();

    // The XP shown for a rank.
    static int XpFor(int rank);
};
