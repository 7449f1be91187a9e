#pragma once
#include <string>
#include <vector>

#include "core/Info.h"
#include "core/SaltInfo.h"
#include "core/TypeSell.h"
#include "engine/input/Sprite.h"
#include "engine/object/Template.h"

// The item catalog. Lookups use the first row of a kind; a missing row or an
// out-of-range grade yields an empty sprite or template rather than a crash.
class ScriptebleObjectCellInfo {
  public:
    std::vector<::Info> Info;
    std::vector<::SaltInfo> SaltInfo;

    const std::vector<::Info>& GetAllInfo() const { return Info; }
    const std::vector<::SaltInfo>& GetSaltInfo() const { return SaltInfo; }

    eng::Sprite GetCellSprite(TypeSell _type, int _Index) const;
    eng::Template GetCellModel(TypeSell _type, int _Index) const;
    eng::Sprite GetCellNewSpriteInSalt(TypeSell _type, int _Index, int _indexSalt) const;
    // True when grade _Index exists for the kind (callers pass current grade + 1).
    bool CheckThereisIndex(TypeSell _type, int _Index) const;

    // Not from the asset lookups above, but handy for labels.
    std::string GetCellName(TypeSell _type, int _Index) const;
    // Number of grades of the kind (0 when the kind has no row).
    int GetGradeCount(TypeSell _type) const;

    const ::Info* FindRow(TypeSell _type) const;
    const ::SaltInfo* FindSaltRow(TypeSell _type, int _Index) const;
};
