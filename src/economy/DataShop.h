#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "economy/ScriptebleShop.h"

// Holds the shop content: one asset per category, indexed by TypeShop value.
class DataShop : public Singleton<DataShop> {
  public:
    std::vector<ScriptebleShop> ShopData;

    const std::vector<ScriptebleShop>& GetShopData() const { return ShopData; }

    // Parses a shop file; false with one line naming the file and the entry.
    static bool LoadFile(const std::filesystem::path& path, std::vector<ScriptebleShop>& out,
                         std::string* err);
    // The same for a text already read; `file` names it in the error line.
    static bool Parse(std::string_view text, const std::string& file, std::vector<ScriptebleShop>& out,
                      std::string* err);
    // assets/shop.json, loaded once per process. Bad content is fatal: the
    // error line is logged and the process exits with status 3.
    static const std::vector<ScriptebleShop>& Content();
    // The scene's instance when there is one, else the loaded content.
    static const std::vector<ScriptebleShop>& Current();
};
