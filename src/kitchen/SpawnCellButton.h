#pragma once
#include "core/TypeSell.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Sprite.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

// One dispenser button: a tap spends one energy point and drops a grade-0
// cell of its kind into a random free grid slot.
class SpawnCellButton : public eng::Component {
  public:
    eng::Template CellPrefabs;
    eng::Sprite OpenSprite;
    eng::Sprite CloseSprite;
    eng::Ref<eng::Image> CloseImage;
    TypeSell Types = TypeSell::Cell1;
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Button> CurrentButton;

    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr const char* kFullHint = "Full!";
    static constexpr const char* kNoEnergyHint = "No energy";
    static constexpr const char* kLockedHint = "Win days to unlock";

    void OnSetup() override;

    void SpawnCell();
    void OpenButton();
    void CloseButton();
    const eng::Sprite& GetOpenSprite() const { return OpenSprite; }

    // The world point under this button's centre, at the given world z.
    glm::vec3 ButtonWorldPoint(float worldZ) const;
};
