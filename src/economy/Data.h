#pragma once
#include <memory>
#include <vector>

#include "economy/CellItemWorkSpace.h"
#include "economy/ShopInfo.h"

// The live save data: what the save file holds.
class Data {
  public:
    std::vector<std::shared_ptr<CellItemWorkSpace>> InfoWorkSpace;
    // Absent until the first-run flags are built or a file is read.
    std::shared_ptr<ShopInfo> InfoShop;

    // The record of an ingredient, or null when none exists.
    CellItemWorkSpace* FindRecord(TypeSell type, int index) const;
};
