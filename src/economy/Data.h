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

    // A record the catalog has no row or grade for (a file from another
    // content set). It stays out of the live list and is written back
    // untouched, right after the record it followed in the file.
    struct Carried {
        std::shared_ptr<CellItemWorkSpace> after;  // null: at the front
        CellItemWorkSpace record;
    };
    std::vector<Carried> Unknown;

    // The record of an ingredient, or null when none exists.
    CellItemWorkSpace* FindRecord(TypeSell type, int index) const;
};
