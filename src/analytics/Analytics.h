#pragma once
#include <string>

#include "analytics/AttributionConfig.h"
#include "analytics/LevelEvent.h"

namespace eng {
class GameObject;
}

// The game's one door to the three analytics clients (attribution, analytics,
// publisher). Game code calls only these; with no client present they do nothing
// to the game.
class Analytics {
  public:
    // The attribution app token: the command line's, else the one in analytics.json.
    static std::string AppToken();

    // Starts the attribution client on a host object of its own.
    static void StartAttribution(eng::GameObject* host, const AttributionConfig& config);
    static void InitAnalytics();
    static void LevelStart(const LevelEvent& e);
    static void LevelComplete(const LevelEvent& e);
};
