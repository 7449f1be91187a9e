#pragma once
#include <vector>

class ScriptebleObjectCellInfo;

// The catalog the save file's records follow: the scene's DataController
// when there is one, else the content loaded for the process.
class CatalogSource {
  public:
    // Grade count of every catalog row but the last two (the ingredient rows).
    static std::vector<int> IngredientGrades();
    static std::vector<int> IngredientGrades(const ScriptebleObjectCellInfo& catalog);
};
