#include "economy/CatalogSource.h"

#include "core/DataController.h"
#include "core/GameContent.h"

std::vector<int> CatalogSource::IngredientGrades(const ScriptebleObjectCellInfo& catalog) {
    std::vector<int> out;
    const auto& rows = catalog.GetAllInfo();
    // The last two rows are the lab dishes and the salt: no records.
    for (size_t i = 0; i + 2 < rows.size(); ++i) out.push_back(int(rows[i].GetIcons().size()));
    return out;
}

std::vector<int> CatalogSource::IngredientGrades() {
    if (DataController* dc = DataController::Instance(); dc && dc->GetData())
        return IngredientGrades(*dc->GetData());
    return IngredientGrades(GameContent::Get().GetCatalog());
}
