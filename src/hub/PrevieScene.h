#pragma once
#include "engine/input/Image.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/time/Routine.h"

// The loading scene: waits a second, then loads the hub behind a progress bar.
class PrevieScene : public eng::Component {
  public:
    eng::Ref<eng::Image> m_LoadProgress;  // filled

    static constexpr float kStartDelay = 1.0f;
    // The load reports 0.9 when the scene is ready to switch.
    static constexpr float kReadyProgress = 0.9f;

    void OnSetup() override;
    // Bar value for a load progress; never below the current fill.
    static float BarFor(float progress, float currentFill);

  private:
    eng::Routine LoadScene();
};
