#pragma once
#include <memory>
#include <vector>

#include "core/ScriptebleObjectAlchimyLevel.h"
#include "core/ScriptebleObjectCellInfo.h"
#include "core/Singleton.h"

// Holds the item catalog and the lab levels for one scene; keys 1 and 2 load
// the hub and kitchen scenes (development keys only).
class DataController : public Singleton<DataController> {
  public:
    // Shared so cells and customers can keep it past this component.
    std::shared_ptr<ScriptebleObjectCellInfo> Data;
    std::vector<ScriptebleObjectAlchimyLevel> AlchimyLevels;

    const std::shared_ptr<ScriptebleObjectCellInfo>& GetData() const { return Data; }
    const std::vector<ScriptebleObjectAlchimyLevel>& GetAlchimyLevels() const { return AlchimyLevels; }

    void OnFrame() override;
};
