/*
 * Looks up a saved record by kind and grade, skipping null entries; the list keeps ownership.
 */
#include "economy/Data.h"

CellItemWorkSpace* Data::FindRecord(TypeSell type, int index) const {
    for (const auto& r : InfoWorkSpace)
        if (r && r->Types == type && r->Index == index) return r.get();
    return nullptr;
}
