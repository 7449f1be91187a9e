#pragma once
#include <optional>

#include "analytics/AttributionConfig.h"
#include "engine/object/Component.h"

// The attribution client's component. This build records its start-up in the
// local event file and sends nothing.
class AttributionClient : public eng::Component {
  public:
    void Start(const AttributionConfig& config);
    bool Started() const { return config_.has_value(); }
    const std::optional<AttributionConfig>& Config() const { return config_; }

  private:
    std::optional<AttributionConfig> config_;
};
