/*
 * Converts save data to JSON text and back. Read checks the overall structure first and gives up
 * with an error if that is wrong. It then judges the work space records one at a time through
 * CheckRecord, so a bad record costs only itself and leaves a note in dropped. The shop lists are
 * stricter: one bad value fails the whole read. ok is set only at the very end, so callers must
 * test it before using data.
 */
#include "economy/SaveFileFormat.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

using ojson = nlohmann::ordered_json;

namespace {

// The highest kind the reader accepts. A kind added after Salt is dropped as unknown until this
// constant names it.
constexpr int kMaxKind = static_cast<int>(TypeSell::Salt);

// Checks the range before narrowing, so 2147483648 is refused instead of wrapping. The parser
// stores non-negative integers as unsigned, hence the two branches. A value such as 3.0 is a float
// and is refused. On failure out is left alone.
bool ReadInt(const ojson& v, int& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    auto s = v.get<std::int64_t>();
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(s);
    return true;
}

// On a bad element, out keeps the values read so far; Read then discards the whole ShopInfo.
bool ReadIntList(const ojson& obj, const char* key, std::vector<int>& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        error = std::string("shop list \"") + key + "\" is missing";
        return false;
    }
    if (!it->is_array()) {
        error = std::string("shop list \"") + key + "\" is not an array";
        return false;
    }
    out.clear();
    for (const auto& v : *it) {
        int n = 0;
        if (!ReadInt(v, n)) {
            error = std::string("shop list \"") + key + "\" holds a non-integer";
            return false;
        }
        out.push_back(n);
    }
    return true;
}

// Any JSON integer, clamped into [0, max] (`clamped` set when it had to be); false for anything else.
bool ReadClamped(const ojson& v, int max, int& out, bool& clamped) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        out = u > std::uint64_t(max) ? max : int(u);
        // Or-ed in, so a later field that is in range does not erase the note from an earlier one.
        clamped |= u > std::uint64_t(max);
    } else {
        const auto i = v.get<std::int64_t>();
        out = CellItemWorkSpace::Clamp(i, max);
        // Parsed negative numbers take this branch: -3 becomes 0 and sets the flag.
        clamped |= i != out;
    }
    return true;
}

// Why a record cannot be used, or empty when it can. Counts and levels out of
// range are clamped (noted in `clamped`): a hand-edited number keeps the record.
std::string CheckRecord(const ojson& r, CellItemWorkSpace& out, bool& clamped) {
    if (!r.is_object()) return "not an object";
    static const char* const keys[] = {"Types", "Index", "CurrentCount", "Level"};
    static const int maxes[] = {0, 0, CellItemWorkSpace::kMaxCount, CellItemWorkSpace::kMaxLevel};
    int values[4] = {};
    for (int k = 0; k < 4; ++k) {
        auto it = r.find(keys[k]);
        if (it == r.end()) return std::string("no \"") + keys[k] + "\"";
        // Types and Index must be exact, because a clamped value would turn the record into a
        // different item. Only the last two keys are clamped, so the zeros in maxes are never used
        // as limits.
        const bool ok = k < 2 ? ReadInt(*it, values[k]) : ReadClamped(*it, maxes[k], values[k], clamped);
        if (!ok) return std::string("\"") + keys[k] + "\" is not an integer";
    }
    if (values[0] < 0 || values[0] > kMaxKind) return "unknown kind " + std::to_string(values[0]);
    // Index has no upper limit here; code that looks a grade up must check it against its own
    // table.
    if (values[1] < 0) return "negative grade";
    out.Types = static_cast<TypeSell>(values[0]);
    out.Index = values[1];
    out.CurrentCount = values[2];
    out.Level = values[3];
    return {};
}

}  // namespace

std::string SaveFileFormat::Write(const Data& data) {
    ojson root = ojson::object();
    ojson list = ojson::array();
    for (const auto& r : data.InfoWorkSpace) {
        // Null entries are skipped, so positions in the file can be lower than positions in the
        // list.
        if (!r) continue;
        ojson o = ojson::object();
        o["Types"] = static_cast<int>(r->Types);
        o["Index"] = r->Index;
        o["CurrentCount"] = r->CurrentCount;
        o["Level"] = r->Level;
        list.push_back(std::move(o));
    }
    root["InfoWorkSpace"] = std::move(list);
    ojson shop = ojson::object();
    // A null InfoShop is written as three empty lists, so it reads back as an empty ShopInfo and
    // not as null.
    const ShopInfo empty;
    const ShopInfo& s = data.InfoShop ? *data.InfoShop : empty;
    shop["Plate"] = s.Plate;
    shop["Bank"] = s.Bank;
    shop["BackGround"] = s.BackGround;
    root["InfoShop"] = std::move(shop);
    return root.dump(4);
}

SaveFileFormat::ReadResult SaveFileFormat::Read(std::string_view text) {
    ReadResult res;
    // With exceptions off, bad input gives a discarded value, which the next test catches; empty
    // text ends up there as well.
    ojson root = ojson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        res.error = text.empty() ? "the file is empty" : "the file is not valid JSON";
        return res;
    }
    if (!root.is_object()) {
        res.error = "the top level is not an object";
        return res;
    }
    auto list = root.find("InfoWorkSpace");
    if (list == root.end() || !list->is_array()) {
        res.error = "\"InfoWorkSpace\" is missing or not an array";
        return res;
    }
    auto shop = root.find("InfoShop");
    // A missing or null shop is accepted, and InfoShop is then left unset.
    if (shop != root.end() && !shop->is_null()) {
        if (!shop->is_object()) {
            res.error = "\"InfoShop\" is not an object";
            return res;
        }
        auto info = std::make_shared<ShopInfo>();
        // The chain stops at the first list that fails, so the error names that one. info is moved
        // into the result only when all three are good.
        if (!ReadIntList(*shop, "Plate", info->Plate, res.error) ||
            !ReadIntList(*shop, "Bank", info->Bank, res.error) ||
            !ReadIntList(*shop, "BackGround", info->BackGround, res.error))
            return res;
        res.data.InfoShop = std::move(info);
    }
    size_t pos = 0;
    for (const auto& r : *list) {
        CellItemWorkSpace rec;
        bool clamped = false;
        std::string why = CheckRecord(r, rec, clamped);
        if (why.empty()) {
            res.data.InfoWorkSpace.push_back(std::make_shared<CellItemWorkSpace>(rec));
            if (clamped)
                res.clamped.push_back("record " + std::to_string(pos) +
                                      ": count or level out of range, clamped");
        } else
            res.dropped.push_back("record " + std::to_string(pos) + ": " + why);
        // Counts dropped records too, so notes give the position in the file. If the second of
        // three is bad, the note says record 1 and the third is kept at position 1.
        ++pos;
    }
    res.ok = true;
    return res;
}
