#pragma once
#include "core/LevelAlchimy.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/Text.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// One requirement cell of the lab's collecting view: the ingredient, the
// mastery level it needs, and full or faded look by whether it is met.
class CellAlchimy : public eng::Component {
  public:
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Text> TextCountLevel;
    eng::Ref<eng::Panel> CanvasCell;
    eng::Ref<eng::GameObject> ContainerDown;

    static constexpr float kMetAlpha = 1.0f;
    static constexpr float kUnmetAlpha = 0.4f;

    // Fills the cell from the line and reports met (1) or not (0) to the lab.
    void SetInfo(const LevelAlchimy& _info);
    void StartMiniGame();
};
