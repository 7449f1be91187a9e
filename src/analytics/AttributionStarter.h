#pragma once
#include <string>

#include "engine/object/Component.h"

// Starts the attribution client once the scene that holds it is set up.
class AttributionStarter : public eng::Component {
  public:
    void OnSetup() override;
    void InitAttribution(const std::string& appToken);
};
