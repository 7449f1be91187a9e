#pragma once
#include "analytics/LevelEvent.h"

// The publisher's analytics client: level start and level complete only.
class PublisherAnalytics {
  public:
    static void LevelStart(const LevelEvent& e);
    static void LevelComplete(const LevelEvent& e);
};
