#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "core/InfoBonusCell.h"
#include "core/InfoCharaster.h"

// One level definition. Held by shared pointer: it is a loaded asset that
// lives for the whole process, and the level flow rewrites it briefly.
class ScriptebleObjectLevel {
  public:
    std::vector<InfoCharaster> Info;
    InfoBonusCell InfoBunus;

    InfoCharaster GetCharasterInfo(int _index) const { return Info.at(static_cast<std::size_t>(_index)); }
    int GetCountCurrentLevel() const { return static_cast<int>(Info.size()); }
    std::vector<InfoCharaster>& GetInfo() { return Info; }
    const std::vector<InfoCharaster>& GetInfo() const { return Info; }
    void SetStartInfo(std::vector<InfoCharaster> info) { Info = std::move(info); }
    InfoBonusCell GetInfoBonus() const { return InfoBunus; }
};
