#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/MeshRenderer.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

// Draws the Image on its object in the 3D kitchen through the Billboard beside
// it: the UI pass only draws images under a canvas, while the kitchen's cells,
// bars and boards are world objects that the game tints, fills and fades as
// images. Sprite, colour, fill and enabled flag are copied every frame, and
// enabled Panels above multiply the alpha.
class WorldImage : public eng::Component {
  public:
    // World size of the picture when fully filled.
    glm::vec2 size{1.0f, 1.0f};
    // When set, the picture is hidden while that image is switched off (a
    // well that belongs to a board cell's own image).
    eng::Ref<eng::Image> visibleWith;

    void OnSetup() override;
    void OnFrame() override;
    // Copies the image state now (the builder calls it so a screenshot taken
    // before the first frame step already shows it).
    void Sync();

  private:
    // Re-finds the Panels above when the object has moved in the hierarchy
    // (a cell going from a slot to a board); no allocation otherwise.
    void RefreshPanels();

    eng::Ref<eng::Image> image_;
    eng::Ref<eng::Billboard> board_;
    std::vector<const eng::GameObject*> chain_;
    std::vector<eng::Ref<eng::Panel>> panels_;
    glm::vec3 baseLocal_{0.0f};
    bool baseTaken_ = false;
};
