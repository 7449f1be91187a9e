/*
 * Checks the hub's JSON text against fixed rules and keeps one loaded result for the process. Load
 * reads the file and calls Parse, which passes the document to ParseRoot; the helpers there throw
 * a HubError at the first broken rule, and Parse turns it into an error text. LooksOf holds the
 * looks each model may have, and ParseRoot checks the pieces against it. Get loads on first use
 * and ends the process with code 3 if that fails.
 */
#include "core/HubContent.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "core/GameEnv.h"
#include "core/StoredKeys.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"

using nlohmann::json;

namespace {

struct HubError {
    std::string line;
};

const std::string kFile = "hub.json";

[[noreturn]] void Fail(const std::string& entry, const std::string& what) {
    throw HubError{kFile + ": " + entry + ": " + what};
}

const json& Field(const json& obj, const char* key, const std::string& entry) {
    if (!obj.is_object()) Fail(entry, "expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) Fail(entry, std::string("missing field \"") + key + "\"");
    return *it;
}

// Takes whole numbers from 0 to 1000000000. Callers with a higher minimum test again, as the
// prices do.
std::vector<int> IntArray(const json& obj, const char* key, const std::string& entry) {
    const json& v = Field(obj, key, entry);
    if (!v.is_array()) Fail(entry, std::string("\"") + key + "\" must be an array");
    std::vector<int> out;
    for (const json& e : v) {
        if (!e.is_number_integer()) Fail(entry, std::string("\"") + key + "\" must hold integers");
        const long long x = e.get<long long>();
        // Compared as long long, before the cast, so each value that passes fits an int.
        if (x < 0 || x > 1'000'000'000)
            Fail(entry, std::string("\"") + key + "\" holds a value out of range");
        out.push_back(int(x));
    }
    return out;
}

float Number(const json& obj, const char* key, const std::string& entry) {
    const json& v = Field(obj, key, entry);
    if (!v.is_number()) Fail(entry, std::string("\"") + key + "\" must be a number");
    return v.get<float>();
}

glm::vec3 Vec3(const json& obj, const char* key, const std::string& entry) {
    const json& v = Field(obj, key, entry);
    if (!v.is_array() || v.size() != 3) Fail(entry, std::string("\"") + key + "\" must be [x, y, z]");
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!v[size_t(i)].is_number()) Fail(entry, std::string("\"") + key + "\" must hold numbers");
        out[i] = v[size_t(i)].get<float>();
        // Both bounds are exclusive: 99.5 passes, 100 does not. The negated form would refuse NaN
        // as well.
        if (!(out[i] > -100.0f && out[i] < 100.0f))
            Fail(entry, std::string("\"") + key + "\" out of the room");
    }
    return out;
}

// The star count is the index, so the value for three stars is the fourth in the list.
std::array<int, HubContent::kStarCounts> PerStar(const json& obj, const char* key, const std::string& entry) {
    std::vector<int> v = IntArray(obj, key, entry);
    // The length must match exactly before the copy, since the fixed array is written without a
    // bounds check.
    if (v.size() != size_t(HubContent::kStarCounts))
        Fail(entry, std::string("\"") + key + "\" needs one value per star count 0..5");
    std::array<int, HubContent::kStarCounts> out{};
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i];
    return out;
}

void ParseRoot(const json& root, HubContent& out) {
    const json& income = Field(root, "tableIncome", "hub");
    out.TableSeconds = Number(income, "seconds", "tableIncome");
    if (!(out.TableSeconds >= 1.0f && out.TableSeconds <= 3600.0f))
        Fail("tableIncome", "\"seconds\" must lie in 1..3600");
    out.SetMoney = PerStar(income, "setMoney", "tableIncome");
    out.LimitOffline = PerStar(income, "limitOffline", "tableIncome");
    const json& offline = Field(root, "offline", "hub");
    const json& over = Field(offline, "panelOver", "offline");
    // The range is tested on the wide type first; get<int> alone would cut a larger number down
    // without an error.
    if (!over.is_number_integer() || over.get<long long>() < 0 || over.get<long long>() > 1'000'000'000)
        Fail("offline", "\"panelOver\" must be a whole number of coins");
    out.OfflinePanelOver = over.get<int>();

    const json& rating = Field(root, "rating", "hub");
    out.CountPlayerInRating = IntArray(rating, "groups", "rating");
    // Six groups take the lowest rival value to 0, so any progress gets a row.
    if (out.CountPlayerInRating.size() != 6) Fail("rating", "\"groups\" needs six groups");
    int rows = 0;
    for (size_t i = 0; i < out.CountPlayerInRating.size(); ++i) {
        const int n = out.CountPlayerInRating[i];
        // With six groups of at most 40, the list has no more than 240 rows.
        if (n < 1 || n > 40) Fail("rating groups[" + std::to_string(i) + "]", "a group holds 1..40 rows");
        rows += n;
    }
    if (rows < 2) Fail("rating", "at least two rows");

    const json& pieces = Field(root, "pieces", "hub");
    if (!pieces.is_array() || pieces.empty()) Fail("pieces", "at least one piece");
    std::set<std::string> names;
    int tables = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string entry = "pieces[" + std::to_string(i) + "]";
        const json& p = pieces[i];
        UpgradePieceInfo info;
        const json& name = Field(p, "saveName", entry);
        if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().size() > 40)
            Fail(entry, "\"saveName\" must be a text of 1..40 characters");
        info.SaveName = name.get<std::string>();
        // Added once the name has passed its checks, so earlier messages show only "pieces[2]" and
        // later ones the name too.
        entry += " (" + info.SaveName + ")";
        if (!names.insert(info.SaveName).second) Fail(entry, "\"saveName\" used twice");
        // A name can be unique among the pieces and still belong to the game's own stored keys, so
        // both are tested.
        for (const Keys::Entry& k : Keys::All())
            if (k.name == info.SaveName) Fail(entry, "\"saveName\" is already a stored key of the game");
        const json& model = Field(p, "model", entry);
        if (!model.is_string()) Fail(entry, "\"model\" must be a text");
        info.Model = model.get<std::string>();
        // One lookup serves two checks: an empty list means an unknown model, and otherwise it
        // holds the looks allowed further down.
        const std::vector<std::string>& allowed = HubContent::LooksOf(info.Model);
        if (allowed.empty()) Fail(entry, "unknown model \"" + info.Model + "\"");
        if (info.Model == "table") ++tables;
        info.Costs = IntArray(p, "costs", entry);
        if (info.Costs.empty() || info.Costs.size() > 3) Fail(entry, "\"costs\" holds one to three prices");
        for (int c : info.Costs)
            if (c < 1) Fail(entry, "a price is at least 1");
        const json& looks = Field(p, "looks", entry);
        // Each price leads from one level to the next. Three prices give levels 0 to 3 and need
        // four looks; a single price needs two.
        if (!looks.is_array() || looks.size() != info.Costs.size() + 1)
            Fail(entry, "\"looks\" needs one look per level (one more than \"costs\")");
        for (const json& l : looks) {
            if (!l.is_string()) Fail(entry, "a look is a text");
            const std::string look = l.get<std::string>();
            bool known = false;
            // A look only has to belong to the model. Its place in the list is free, and the same
            // look may serve several levels.
            for (const std::string& a : allowed) known |= a == look;
            if (!known) Fail(entry, "model \"" + info.Model + "\" has no look \"" + look + "\"");
            info.Looks.push_back(look);
        }
        info.Position = Vec3(p, "position", entry);
        info.Yaw = Number(p, "yaw", entry);
        info.Bubble = Vec3(p, "bubble", entry);
        out.Pieces.push_back(std::move(info));
    }
    // Only the table is required; a hub without any of the other models passes.
    if (tables < 1) Fail("pieces", "at least one table");
}

// A single slot for the whole process, independent of any GameContext, so the hub content outlives
// a run of the game.
std::unique_ptr<HubContent>& Loaded() {
    static std::unique_ptr<HubContent> c;
    return c;
}

}  // namespace

// The same nine names are the keys in LooksOf. A model added to one list has to be added to the
// other.
const std::vector<std::string>& HubContent::Models() {
    static const std::vector<std::string> m = {"table",  "floor",   "walls", "counter", "lamps",
                                               "plants", "windows", "door",  "sign"};
    return m;
}

const std::vector<std::string>& HubContent::LooksOf(std::string_view model) {
    // The transparent comparison lets find take the string_view without building a string first.
    static const std::map<std::string, std::vector<std::string>, std::less<>> looks = {
        {"table", {"plain", "cloth", "bistro", "deluxe"}},
        {"floor", {"boards", "tiles", "parquet", "marble"}},
        {"walls", {"plaster", "panels", "stripes", "brick"}},
        {"counter", {"crates", "wood", "tiled", "display"}},
        {"lamps", {"bulbs", "shades", "globes", "chandeliers"}},
        {"plants", {"sprouts", "bushes", "trees", "blossoms"}},
        {"windows", {"small", "framed", "curtains", "arched"}},
        {"door", {"plain", "glazed", "double", "grand"}},
        {"sign", {"board", "bulbs", "neon", "gold"}},
    };
    // The function returns a reference, so the empty result must be a static object; a temporary
    // would dangle.
    static const std::vector<std::string> none;
    auto it = looks.find(model);
    return it == looks.end() ? none : it->second;
}

bool HubContent::Parse(const std::string& text, HubContent& out, std::string* error) {
    try {
        json root;
        try {
            root = json::parse(text);
        } catch (const json::parse_error& e) {
            // Syntax errors alone arrive here. A number too large for a double raises another JSON
            // exception, which the outer handler reports.
            std::string what = e.what();
            // Reader messages can contain line breaks, which would split the error into several
            // lines.
            for (char& c : what)
                if (c == '\n') c = ' ';
            throw HubError{kFile + ": not valid JSON: " + what};
        }
        HubContent c;
        ParseRoot(root, c);
        // Reached only when all rules hold, so a failed parse leaves the caller's object
        // unchanged.
        out = std::move(c);
        return true;
    } catch (const HubError& e) {
        if (error) *error = e.line;
        return false;
    } catch (const json::exception& e) {
        if (error) *error = kFile + ": " + e.what();
        return false;
    }
}

bool HubContent::Load(const std::filesystem::path& assetDir, std::string* error) {
    // The first success wins: a later call with another directory keeps what is loaded.
    if (Loaded()) return true;
    // The same checked read as every other content file: regular files only, size-limited.
    int why = 0;
    const auto text = eng::ReadFile(assetDir / kFile, &why);
    if (!text) {
        if (error) *error = eng::OneLine((assetDir / kFile).string() + ": " + eng::ReadErrorText(why));
        return false;
    }
    auto c = std::make_unique<HubContent>();
    std::string err;
    if (!Parse(*text, *c, &err)) {
        // The message starts with the bare file name, so joining it to the directory gives the
        // full path.
        if (error) *error = (assetDir / err).string();
        return false;
    }
    // Filled after success only, so a failed load can be repeated.
    Loaded() = std::move(c);
    return true;
}

// The reference stays valid until the process ends its static objects, because a filled slot is
// not replaced.
const HubContent& HubContent::Get() {
    if (!Loaded()) {
        std::string err;
        if (!Load(GameEnv::AssetDir(), &err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            std::exit(3);
        }
    }
    return *Loaded();
}
