#pragma once
#include "engine/object/Component.h"

// Initialises the analytics client once the scene that holds it is set up.
class AnalyticsStarter : public eng::Component {
  public:
    void OnSetup() override;
};
