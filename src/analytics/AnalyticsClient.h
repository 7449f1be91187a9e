#pragma once

// The analytics client: initialised once, reads its own settings.
class AnalyticsClient {
  public:
    static void Initialize();
    static bool Initialized();
};
