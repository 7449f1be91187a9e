/*
 * Reads the shop catalog from JSON and hands out the list in force. LoadFile fetches the text and
 * Parse checks it, building one ScriptebleShop per category and stopping at the first fault with a
 * message that names the file and, where it can, the entry. Content loads shop.json once and ends
 * the process if that fails. Current prefers the component's own ShopData and falls back to
 * Content.
 */
#include "economy/DataShop.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/GameEnv.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"

namespace {

// Accepts just "#" and six hex digits in either case; out is written only on success. "#ffcc88"
// builds v = 0xffcc88, one digit at a time.
bool ParseColour(const std::string& s, eng::Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        v = v * 16 + unsigned(d);
    }
    out = eng::Hex(v);
    return true;
}

}  // namespace

bool DataShop::LoadFile(const std::filesystem::path& path, std::vector<ScriptebleShop>& out,
                        std::string* err) {
    int why = 0;
    auto text = eng::ReadFile(path, &why);
    if (!text) {
        if (err) *err = eng::OneLine(path.string() + ": " + eng::ReadErrorText(why));
        return false;
    }
    return Parse(*text, path.string(), out, err);
}

bool DataShop::Parse(std::string_view text, const std::string& file, std::vector<ScriptebleShop>& out,
                     std::string* err) {
    auto fail = [&](const std::string& what) {
        if (err) *err = eng::OneLine(file + ": " + what);
        return false;
    };
    // The false turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("is not valid JSON");
    if (!root.is_object() || !root.contains("categories") || !root["categories"].is_array())
        return fail("needs a \"categories\" array");
    const auto& cats = root["categories"];
    if (cats.size() != 3) return fail("needs exactly three categories (Plate, Bank, BackGround)");
    static const char* const kNames[] = {"Plate", "Bank", "BackGround"};
    // Faults found above leave out untouched. From here on a failure leaves the categories
    // finished so far, so out is meaningful only when the result is true.
    out.clear();
    for (size_t c = 0; c < cats.size(); ++c) {
        const auto& cat = cats[c];
        const std::string where = "category " + std::to_string(c);
        // The order of the tests matters: a const json must not be indexed by a key it lacks, so
        // contains comes first. The same pattern guards the fields below.
        if (!cat.is_object() || !cat.contains("type") || !cat["type"].is_string() || cat["type"] != kNames[c])
            return fail(where + " must be of type \"" + kNames[c] + "\"");
        if (!cat.contains("items") || !cat["items"].is_array() || cat["items"].empty())
            return fail(where + " (" + kNames[c] + ") needs a non-empty \"items\" array");
        ScriptebleShop asset;
        for (size_t j = 0; j < cat["items"].size(); ++j) {
            const auto& it = cat["items"][j];
            const std::string entry = std::string(kNames[c]) + " item " + std::to_string(j);
            if (!it.is_object()) return fail(entry + " is not an object");
            Shop row;
            if (!it.contains("name") || !it["name"].is_string() || it["name"].get<std::string>().empty())
                return fail(entry + " needs a \"name\"");
            row.Name = it["name"].get<std::string>();
            if (!it.contains("icon") || !it["icon"].is_string() || it["icon"].get<std::string>().empty())
                return fail(entry + " (" + row.Name + ") needs an \"icon\"");
            row.Icons.id = it["icon"].get<std::string>();
            // Compared as long long before the narrowing to int, so a cost of 3000000000 is
            // refused instead of wrapping.
            if (!it.contains("cost") || !it["cost"].is_number_integer() || it["cost"].get<long long>() < 0 ||
                it["cost"].get<long long>() > 1000000000)
                return fail(entry + " (" + row.Name + ") needs a \"cost\" from 0 to 1000000000");
            row.Cost = it["cost"].get<int>();
            // Optional: without it the row keeps the default of Shop.
            if (it.contains("almazCost")) {
                if (!it["almazCost"].is_boolean())
                    return fail(entry + " (" + row.Name + ") \"almazCost\" must be true or false");
                row.AlmazCost = it["almazCost"].get<bool>();
            }
            if (!it.contains("colour") || !it["colour"].is_string() ||
                !ParseColour(it["colour"].get<std::string>(), row.Colour))
                return fail(entry + " (" + row.Name + ") needs a \"colour\" like \"#ffcc88\"");
            // The category's position becomes the type, so the order of kNames must match the
            // numbering of TypeShop.
            row.Types = static_cast<TypeShop>(c);
            asset.Info.push_back(std::move(row));
        }
        out.push_back(std::move(asset));
    }
    return true;
}

// The static is filled on the first call, so later calls return the same list without touching the
// disk. A bad file is logged and exits with code 3, so callers never see a partial list.
const std::vector<ScriptebleShop>& DataShop::Content() {
    static const std::vector<ScriptebleShop> content = [] {
        std::vector<ScriptebleShop> v;
        std::string err;
        if (!LoadFile(GameEnv::AssetDir() / "shop.json", v, &err)) {
            eng::Log::Error(err);
            std::exit(3);
        }
        return v;
    }();
    return content;
}

// An instance with an empty ShopData counts as none. The reference may point into the component,
// so it should not be kept beyond the component's life.
const std::vector<ScriptebleShop>& DataShop::Current() {
    if (DataShop* d = Instance(); d && !d->ShopData.empty()) return d->ShopData;
    return Content();
}
