/*
 * Reads the mastery menu's settings from JSON and checks them before use. LoadFile takes the
 * entries in a fixed order and stops at the first bad one with a message, so out may be partly
 * filled when it returns false. Content works out the expected sizes from the catalog, loads the
 * file on its first call and hands out the same object afterwards.
 */
#include "hub/MasteryContent.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <numeric>

#include "core/GameContent.h"
#include "core/GameEnv.h"
#include "economy/CatalogSource.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"
#include "hub/SpawnCellWorkSpace.h"

namespace {

// Accepts exactly a hash sign and six hex digits: "#ffcc88" gives the digits "ffcc88" and the
// colour 0xffcc88. On failure digits and colour stay untouched; colour may be null when only the
// text is wanted.
bool Hex6(const nlohmann::json& v, std::string& digits, eng::Color* colour) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return false;
    // Each digit is checked first because strtoul would quietly stop at a bad character.
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    digits = s.substr(1);
    if (colour) *colour = eng::Hex(unsigned(std::strtoul(digits.c_str(), nullptr, 16)));
    return true;
}

}  // namespace

bool MasteryContent::LoadFile(const std::filesystem::path& path, int records, int kinds, MasteryContent& out,
                              std::string* err) {
    const std::string file = path.string();
    auto fail = [&](const std::string& what) {
        if (err) *err = file + ": " + what;
        return false;
    };
    auto text = eng::ReadFile(path);
    if (!text) return fail("cannot be read");
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("is not a JSON object");
    // Division rounded up: at five rows a tab, 12 records give (12 + 4) / 5 = 3 tabs, where plain
    // division would give 2 and leave two records without a row.
    const int needed = (records + SpawnCellWorkSpace::kRowsPerTab - 1) / SpawnCellWorkSpace::kRowsPerTab;
    // The type test comes before the reads, and the range is compared as long long so that a huge
    // number is refused before it is narrowed to int.
    if (!root.contains("tabs") || !root["tabs"].is_number_integer() ||
        root["tabs"].get<long long>() < needed || root["tabs"].get<long long>() > 40)
        return fail("\"tabs\" must hold every ingredient at five a tab: a whole number from " +
                    std::to_string(needed) + " to 40");
    out.Tabs = root["tabs"].get<int>();
    if (!root.contains("claimIdleAlpha") || !root["claimIdleAlpha"].is_number() ||
        !(root["claimIdleAlpha"].get<double>() >= 0.0 && root["claimIdleAlpha"].get<double>() <= 1.0))
        return fail("\"claimIdleAlpha\" must be a number from 0 to 1");
    out.ClaimIdleAlpha = root["claimIdleAlpha"].get<float>();
    if (!root.contains("tabShown") || !Hex6(root["tabShown"], out.TabShown, nullptr))
        return fail("\"tabShown\" needs a colour like \"#ffcc88\"");
    if (!root.contains("tabHidden") || !Hex6(root["tabHidden"], out.TabHidden, nullptr))
        return fail("\"tabHidden\" needs a colour like \"#ffcc88\"");
    // More colours than kinds are allowed, but the extra ones must be valid too.
    if (!root.contains("kindColours") || !root["kindColours"].is_array() ||
        root["kindColours"].size() < size_t(kinds))
        return fail("\"kindColours\" needs a colour for each of the " + std::to_string(kinds) +
                    " ingredient kinds");
    out.KindColours.clear();
    for (size_t i = 0; i < root["kindColours"].size(); ++i) {
        std::string digits;
        eng::Color c;
        if (!Hex6(root["kindColours"][i], digits, &c))
            return fail("kindColours entry " + std::to_string(i) + " needs a colour like \"#ffcc88\"");
        out.KindColours.push_back(c);
    }
    return true;
}

const MasteryContent& MasteryContent::Content() {
    static const MasteryContent content = [] {
        // The list has one grade count per kind, so its sum is the number of records and its size
        // the number of kinds.
        const std::vector<int> grades = CatalogSource::IngredientGrades(GameContent::Get().GetCatalog());
        MasteryContent m;
        std::string err;
        if (!LoadFile(GameEnv::AssetDir() / "mastery.json", std::accumulate(grades.begin(), grades.end(), 0),
                      int(grades.size()), m, &err)) {
            eng::Log::Error(err);
            std::exit(3);
        }
        return m;
    }();
    return content;
}
