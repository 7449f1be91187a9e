#pragma once
#include "core/Singleton.h"
#include "kitchen/BoardDepth.h"

// The grill board: hidden below its place until a customer with a grilled
// line becomes current.
class GrillController : public Singleton<GrillController> {
  public:
    float StartPosY = 0.0f;
    // Behind the grid while sliding (set by the scene).
    BoardDepth Depth;

    static constexpr float kHiddenDrop = 5.0f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.7f;
    static constexpr float kFadeOutSeconds = 0.3f;

    void OnSetup() override;
    void OpenContainer();
    void CloseContainer();

  private:
    // Opened before this component's set-up ran: the set-up must not hide it again.
    bool opened_ = false;
};
