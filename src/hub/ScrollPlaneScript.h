#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

class ShopButton;

// The scroll view of one shop category: its item buttons in index order and
// the current one. Holds two containers side by side (rows 0-5, then the
// rest) and pages between them with a horizontal swipe.
class ScrollPlaneScript : public eng::Component {
  public:
    std::vector<eng::Ref<ShopButton>> AllButtonInScroll;
    eng::Ref<ShopButton> CurrentButtonActive;
    int CurrentIndexOpen = 0;

    // The paged content (moved by the swipe) and its two containers.
    eng::Ref<eng::GameObject> Content;
    std::vector<eng::Ref<eng::GameObject>> Pages;
    float PageWidth = 960.0f;

    static constexpr float kSwipeThreshold = 40.0f;  // canvas units before a press counts as a swipe

    void AddButton(ShopButton* button);
    void OpenCurrentButton(int _index, ShopButton* _CurrentButton);
    void CheckOpen();

    void OnFrame() override;
    // The press being released moved far enough to be a swipe, not a tap.
    bool Swiped() const { return swiped_; }
    int Page() const { return page_; }
    int PageCount() const;

  private:
    void Place(float offset);
    bool tracking_ = false;
    bool swiped_ = false;
    glm::vec2 start_{0.0f};
    int page_ = 0;
};
