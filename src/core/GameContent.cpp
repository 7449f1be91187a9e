/*
 * Turns three JSON texts into one validated GameContent and keeps the loaded result for the
 * current context or, without one, for the process. Load reads the files and hands their texts to
 * Parse, which works through catalog, kitchen and levels in that order, because levels are checked
 * against the catalog's grades and the kitchen's limits. A broken rule throws a ContentError from
 * inside a helper; Parse catches it and gives its text back as one line. Parse fills a local
 * object and moves it out only on success, so a failed call leaves the caller's object as it was.
 */
#include "core/GameContent.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/GameContext.h"
#include "core/GameEnv.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"

using nlohmann::json;

namespace {

// Thrown inside the parser only; Parse turns it into the one error line.
struct ContentError {
    // Complete message, already put through eng::OneLine where it is thrown, so Parse hands it on
    // unchanged.
    std::string line;
};

// Where the parse in progress collects its warnings.
std::vector<std::string>* g_warnings = nullptr;

// Does not return, so callers may use a value right after its check, and KindField can end without
// a return statement. The two names become the prefix of the message, as in "kitchen.json:
// grid.rows: must lie in ...".
[[noreturn]] void Fail(const std::string& file, const std::string& entry, const std::string& what) {
    throw ContentError{eng::OneLine(file + ": " + entry + ": " + what)};
}

// Indexed by the number of the TypeSell value. The order has to match the enum, because KindField
// casts the index it finds straight to TypeSell.
constexpr const char* kKindNames[kTypeSellCount] = {"Cell1", "Cell2", "Cell3", "Cell4", "Cell5",
                                                    "Cell6", "Cell7", "Bonus", "Salt"};

// The returned reference points into obj, so it is valid only while the parsed document lives.
const json& Field(const json& obj, const char* key, const std::string& file, const std::string& entry) {
    // Tested first because find on a JSON value that is not an object simply gives end(), and the
    // message would then speak of a missing field.
    if (!obj.is_object()) Fail(file, entry, "expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) Fail(file, entry, std::string("missing field \"") + key + "\"");
    return *it;
}

// An empty array passes. Callers that need entries test the size themselves; "salted", for one,
// may be empty.
const json& ArrayField(const json& obj, const char* key, const std::string& file, const std::string& entry) {
    const json& v = Field(obj, key, file, entry);
    if (!v.is_array()) Fail(file, entry, std::string("\"") + key + "\" must be an array");
    return v;
}

int IntField(const json& obj, const char* key, const std::string& file, const std::string& entry) {
    const json& v = Field(obj, key, file, entry);
    // The reader stores 5.0 as a floating-point number, so it is refused here although its value
    // is whole.
    if (!v.is_number_integer()) Fail(file, entry, std::string("\"") + key + "\" must be an integer");
    // Checked before the conversion: 4294967301 must not pass as 5.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                          : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    // Non-negative literals are stored as unsigned and compared as such. Read as a signed 64-bit
    // number, 18446744073709551615 would turn into -1 and pass the range test.
    if (!fits) Fail(file, entry, std::string("\"") + key + "\" is out of range");
    return v.get<int>();
}

std::string StringField(const json& obj, const char* key, const std::string& file, const std::string& entry) {
    const json& v = Field(obj, key, file, entry);
    // Only zero length counts as empty; a text of blanks passes.
    if (!v.is_string() || v.get<std::string>().empty())
        Fail(file, entry, std::string("\"") + key + "\" must be a non-empty text");
    return v.get<std::string>();
}

// The name must match exactly, letter case included: "Salt" is found at index 8, while "salt" ends
// in the error.
TypeSell KindField(const json& obj, const std::string& file, const std::string& entry) {
    std::string name = StringField(obj, "kind", file, entry);
    for (int i = 0; i < kTypeSellCount; ++i)
        if (name == kKindNames[i]) return static_cast<TypeSell>(i);
    Fail(file, entry, "unknown kind \"" + name + "\"");
}

// Codepoints in hex joined by '-', e.g. "1F336" or "1F336-FE0F".
eng::Sprite EmojiField(const json& obj, const std::string& file, const std::string& entry) {
    std::string code = StringField(obj, "emoji", file, entry);
    // lastDash means that the current group has no digit yet. Starting it at true refuses
    // "-1F336", a dash straight after a dash refuses "1F336--FE0F", and the test after the loop
    // refuses "1F336-".
    bool ok = true, lastDash = true;
    for (char c : code) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (c == '-') {
            if (lastDash) ok = false;
            lastDash = true;
        } else if (hex) {
            lastDash = false;
        } else {
            ok = false;
        }
    }
    if (!ok || lastDash) Fail(file, entry, "emoji \"" + code + "\" is not hex codepoints");
    // There is one more group than there are dashes: "1F336-FE0F" has one dash and two codepoints.
    const size_t codepoints = size_t(std::count(code.begin(), code.end(), '-')) + 1;
    // Too many codepoints is a warning and not an error, so the sprite is still returned. The
    // pointer is null when no Parse is running.
    if (codepoints > size_t(eng::kMaxEmojiCodepoints) && g_warnings)
        g_warnings->push_back(eng::OneLine(
            file + ": " + entry + ": emoji of " + std::to_string(codepoints) + " codepoints is longer than " +
            std::to_string(eng::kMaxEmojiCodepoints) + "; a stand-in badge is shown"));
    return eng::Sprite{"emoji:" + code};
}

// Counts from 0 like the JSON array, so the third row is named "rows[2]".
std::string Entry(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

json ParseJson(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Any reader error (a number like 1e400 too) names the file. The reader
        // quotes all it read of the last token, which may be megabytes: keep its end.
        std::string what = e.what();
        constexpr std::string_view kLastRead = "last read: '";
        constexpr size_t kExcerpt = 40;
        if (size_t at = what.find(kLastRead); at != std::string::npos) {
            const size_t from = at + kLastRead.size();
            // This is the last single quote of the whole message, as the quoted token may contain
            // quotes itself. With 100 characters between the two positions, the first 60 give way
            // to "..." and everything from 40 characters before this quote to the end of the
            // message stays.
            const size_t to = what.rfind('\'');
            if (to != std::string::npos && to > from && to - from > kExcerpt)
                what = what.substr(0, from) + "..." + what.substr(to - kExcerpt);
        }
        throw ContentError{eng::OneLine(file + ": not valid JSON: " + what)};
    }
}

// Reads the rows first and the salted variants second, since a variant is checked against the
// grade count of its row and needs one look per salt grade. The lab levels come out of the same
// pass, taken from the recipes in the Bonus row.
void ParseCatalog(const json& root, GameContent& out) {
    const std::string file = "catalog.json";
    auto catalog = std::make_shared<ScriptebleObjectCellInfo>();
    const json& rows = ArrayField(root, "rows", file, "catalog");
    // The save file takes a row's position as its kind, so the order is fixed.
    if (rows.size() != size_t(kTypeSellCount))
        Fail(file, "rows",
             "expected " + std::to_string(kTypeSellCount) + " rows (Cell1..Cell7, Bonus, Salt), found " +
                 std::to_string(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string entry = Entry("rows", i);
        Info row;
        row._typeCell = KindField(rows[i], file, entry);
        // The kind's number has to equal the position, so rows[3] must be "Cell4". This also rules
        // out duplicates without a separate check.
        if (ToInt(row._typeCell) != int(i))
            Fail(file, entry,
                 std::string("expected kind ") + kKindNames[i] + ", found " +
                     kKindNames[ToInt(row._typeCell)]);
        // Later messages carry the name as well, for example "rows[7] (Bonus)".
        entry += " (" + std::string(kKindNames[i]) + ")";
        const json& grades = ArrayField(rows[i], "grades", file, entry);
        if (IsIngredient(row._typeCell) && grades.size() != 5)
            Fail(file, entry, "an ingredient has five grades");
        if (row._typeCell == TypeSell::Bonus && grades.size() < 6)
            Fail(file, entry, "at least six lab dishes expected");
        if (row._typeCell == TypeSell::Salt && (grades.size() < 2 || grades.size() > 3))
            Fail(file, entry, "two or three salt grades expected");
        for (size_t g = 0; g < grades.size(); ++g) {
            std::string gEntry = entry + " grade " + std::to_string(g);
            // Icons and Names grow in step, so the picture and the name of grade g share the index
            // g.
            row.Icons.push_back(EmojiField(grades[g], file, gEntry));
            row.Names.push_back(StringField(grades[g], "name", file, gEntry));
            if (row._typeCell == TypeSell::Bonus) {
                ScriptebleObjectAlchimyLevel lab;
                const json& recipe = ArrayField(grades[g], "recipe", file, gEntry);
                // The bonus board has four cells and the mini-game lays out four.
                if (recipe.size() != 4) Fail(file, gEntry, "a recipe has four ingredients");
                for (size_t r = 0; r < recipe.size(); ++r) {
                    std::string rEntry = gEntry + " recipe[" + std::to_string(r) + "]";
                    LevelAlchimy line;
                    line.TypeCellAlchimy = KindField(recipe[r], file, rEntry);
                    if (!IsIngredient(line.TypeCellAlchimy))
                        Fail(file, rEntry, "a recipe uses ingredient kinds only");
                    line.Index = IntField(recipe[r], "grade", file, rEntry);
                    // The bound 5 repeats the ingredient grade count demanded above. Changing one
                    // without the other would let a recipe ask for a grade that no row has, or
                    // refuse one that exists.
                    if (line.Index < 0 || line.Index >= 5) Fail(file, rEntry, "grade out of range");
                    line.Level = IntField(recipe[r], "level", file, rEntry);
                    if (line.Level < 0) Fail(file, rEntry, "level must not be negative");
                    lab.InfoLevel.push_back(line);
                }
                // One push per Bonus grade, in grade order, is what makes the lab index equal the
                // dish grade. Leaving out a grade here would shift the labs of all later dishes.
                out.AlchimyLevels.push_back(std::move(lab));
            }
        }
        catalog->Info.push_back(std::move(row));
    }
    // Needs the Salt row to be in the catalog already, so it cannot move above the row loop.
    const int saltGrades = catalog->GetGradeCount(TypeSell::Salt);
    const json& salted = ArrayField(root, "salted", file, "catalog");
    for (size_t i = 0; i < salted.size(); ++i) {
        std::string entry = Entry("salted", i);
        SaltInfo s;
        s._typeCell = KindField(salted[i], file, entry);
        if (!IsIngredient(s._typeCell)) Fail(file, entry, "only ingredients are salted");
        s.Index = IntField(salted[i], "grade", file, entry);
        if (s.Index < 0 || s.Index >= catalog->GetGradeCount(s._typeCell))
            Fail(file, entry, "grade out of range");
        // Looks through the variants added by earlier passes. The new one is pushed at the end of
        // its pass, so it cannot match itself.
        if (catalog->FindSaltRow(s._typeCell, s.Index)) Fail(file, entry, "duplicate salted variant");
        const json& looks = ArrayField(salted[i], "looks", file, entry);
        if (int(looks.size()) != saltGrades)
            Fail(file, entry, "one look per salt grade expected (" + std::to_string(saltGrades) + ")");
        for (size_t l = 0; l < looks.size(); ++l) {
            std::string lEntry = entry + " look " + std::to_string(l);
            s.Icons.push_back(EmojiField(looks[l], file, lEntry));
            // Called for its check alone: each look must have a non-empty name, but only the icon
            // is stored.
            StringField(looks[l], "name", file, lEntry);
        }
        catalog->SaltInfo.push_back(std::move(s));
    }
    // Handed over once rows and salted variants are complete. ParseLevels then reads the catalog
    // through this pointer.
    out.Catalog = std::move(catalog);
}

// Checks sizes before the lists. The dispensers come before the gains, whose number depends on
// them.
void ParseKitchen(const json& root, GameContent& out) {
    const std::string file = "kitchen.json";
    KitchenTuning& k = out.Kitchen;
    const json& grid = Field(root, "grid", file, "kitchen");
    k.GridColumns = IntField(grid, "columns", file, "grid");
    k.GridRows = IntField(grid, "rows", file, "grid");
    using T = KitchenTuning;
    if (k.GridColumns < 1 || k.GridColumns > T::kMaxGridColumns)
        Fail(file, "grid.columns", "must lie in 1.." + std::to_string(T::kMaxGridColumns));
    if (k.GridRows < 1 || k.GridRows > T::kMaxGridRows)
        Fail(file, "grid.rows", "must lie in 1.." + std::to_string(T::kMaxGridRows));
    // Columns and rows can both lie within their own limits and still give too many slots
    // together, so the total has a limit of its own.
    if (k.SlotCount() > T::kMaxSlots)
        Fail(file, "grid", "more than " + std::to_string(T::kMaxSlots) + " slots");
    k.QueuePoints = IntField(root, "queuePoints", file, "kitchen");
    k.BubblesPerCustomer = IntField(root, "bubblesPerCustomer", file, "kitchen");
    // Has no range of its own, because the equality below ties it to the bubbles: 3 bubbles need
    // exactly 4 places. That test comes after the bubble range check, so adding 1 cannot overflow.
    k.TrayPlaces = IntField(root, "trayPlaces", file, "kitchen");
    if (k.QueuePoints < 1 || k.QueuePoints > T::kMaxQueuePoints)
        Fail(file, "queuePoints", "must lie in 1.." + std::to_string(T::kMaxQueuePoints));
    if (k.BubblesPerCustomer < 1 || k.BubblesPerCustomer > T::kMaxBubbles)
        Fail(file, "bubblesPerCustomer", "must lie in 1.." + std::to_string(T::kMaxBubbles));
    // A tray takes one-line orders on point 0 and longer ones on 1..n.
    if (k.TrayPlaces != k.BubblesPerCustomer + 1) Fail(file, "trayPlaces", "must be bubblesPerCustomer + 1");
    const json& disp = ArrayField(root, "dispensers", file, "kitchen");
    if (disp.empty()) Fail(file, "dispensers", "at least one dispenser");
    std::set<TypeSell> seen;
    for (size_t i = 0; i < disp.size(); ++i) {
        std::string entry = Entry("dispensers", i);
        DispenserInfo d;
        d.Types = KindField(disp[i], file, entry);
        // Only the lab kind is refused. Salt passes, so the kitchen may have salt dispensers next
        // to the ingredient ones.
        if (d.Types == TypeSell::Bonus) Fail(file, entry, "lab dishes are not dispensed");
        // The second part of the result is false when the set already held the kind, so one call
        // both tests and records it.
        if (!seen.insert(d.Types).second) Fail(file, entry, "kind dispensed twice");
        d.Icon = EmojiField(disp[i], file, entry);
        d.Name = StringField(disp[i], "name", file, entry);
        k.Dispensers.push_back(std::move(d));
    }
    const json& gains = ArrayField(root, "barGains", file, "kitchen");
    // Four dispensers need three gains. With a single dispenser the array must be empty, but it
    // must still be present.
    if (gains.size() + 1 != disp.size()) Fail(file, "barGains", "one gain per dispenser after the first");
    for (size_t i = 0; i < gains.size(); ++i) {
        if (!gains[i].is_number()) Fail(file, Entry("barGains", i), "must be a number");
        // Range-checked as read, before it is narrowed to a float.
        const double g = gains[i].get<double>();
        if (!(g > 0.0 && g <= 1.0)) Fail(file, Entry("barGains", i), "must lie in (0, 1]");
        k.ProssentProgress.push_back(float(g));
    }
}

// Accepts any kind whose grade exists in the catalog, Bonus and Salt included. Narrower rules stay
// with the caller: order lines add an ingredient test, starting cells do not.
std::pair<TypeSell, int> ItemField(const json& obj, const ScriptebleObjectCellInfo& catalog,
                                   const std::string& file, const std::string& entry) {
    TypeSell kind = KindField(obj, file, entry);
    int grade = IntField(obj, "grade", file, entry);
    if (grade < 0 || grade >= catalog.GetGradeCount(kind))
        Fail(file, entry,
             "grade " + std::to_string(grade) + " does not exist for " + kKindNames[ToInt(kind)]);
    return {kind, grade};
}

// Must run after the other two parsers, because it dereferences out.Catalog at once and takes the
// queue, bubble and slot limits from out.Kitchen. A level is appended only when all its customers
// and starting cells have passed.
void ParseLevels(const json& root, GameContent& out) {
    const std::string file = "levels.json";
    const ScriptebleObjectCellInfo& catalog = *out.Catalog;
    const KitchenTuning& k = out.Kitchen;
    const json& levels = ArrayField(root, "levels", file, "levels");
    if (levels.empty()) Fail(file, "levels", "at least one level");
    for (size_t li = 0; li < levels.size(); ++li) {
        std::string lEntry = Entry("levels", li);
        auto def = std::make_shared<ScriptebleObjectLevel>();
        const json& customers = ArrayField(levels[li], "customers", file, lEntry);
        if (customers.empty()) Fail(file, lEntry, "a level has at least one customer");
        if (int(customers.size()) > k.QueuePoints)
            Fail(file, lEntry, "more customers than queue points (" + std::to_string(k.QueuePoints) + ")");
        for (size_t ci = 0; ci < customers.size(); ++ci) {
            std::string cEntry = lEntry + " customer " + std::to_string(ci);
            const json& lines = ArrayField(customers[ci], "lines", file, cEntry);
            if (lines.empty()) Fail(file, cEntry, "an order has at least one line");
            if (int(lines.size()) > k.BubblesPerCustomer)
                Fail(file, cEntry,
                     "order longer than the bubbles (" + std::to_string(k.BubblesPerCustomer) + ")");
            // The order is kept as parallel lists: position i in the kinds, grades, salt and grill
            // lists describes line i.
            InfoCharaster order;
            bool anySalt = false, anyGrill = false;
            int saltedLines = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                std::string entry = cEntry + " line " + std::to_string(i);
                auto [kind, grade] = ItemField(lines[i], catalog, file, entry);
                if (!IsIngredient(kind)) Fail(file, entry, "orders ask for ingredients only");
                order._typeCell.push_back(kind);
                order.Index.push_back(grade);
                bool grill = false;
                // An optional field: when it is absent the line is not grilled. ItemField has
                // already refused a line that is not an object.
                if (auto g = lines[i].find("grill"); g != lines[i].end()) {
                    if (!g->is_boolean()) Fail(file, entry, "\"grill\" must be true or false");
                    grill = g->get<bool>();
                }
                SailInfo salt;
                // The presence of the key switches salt on, not its value. "salt": 0 asks for salt
                // grade 0, and "salt": null fails in IntField.
                if (lines[i].contains("salt")) {
                    salt.SailActive = true;
                    salt.IndexSelt = IntField(lines[i], "salt", file, entry);
                    if (salt.IndexSelt < 0 || salt.IndexSelt >= catalog.GetGradeCount(TypeSell::Salt))
                        Fail(file, entry, "salt grade does not exist");
                    // Salted looks belong to one kind at one grade, so a variant for grade 2 does
                    // not cover a line that asks for grade 3.
                    if (!catalog.FindSaltRow(kind, grade))
                        Fail(file, entry, "no salted variant in the catalog");
                    ++saltedLines;
                }
                if (grill && salt.SailActive) Fail(file, entry, "a line is salted or grilled, not both");
                anySalt |= salt.SailActive;
                anyGrill |= grill;
                // Pushed for plain lines too, to keep the position equal to the line number.
                order.Salt.push_back(salt);
                order.Grill.push_back(grill);
            }
            // The salt board opens once per customer.
            if (saltedLines > 1) Fail(file, cEntry, "at most one salted line");
            // An empty list means that no line has the property; otherwise there is one entry per
            // line. A plain line followed by a salted one gives two Salt entries and no Grill
            // entries, so test for empty before indexing.
            if (!anySalt) order.Salt.clear();
            if (!anyGrill) order.Grill.clear();
            def->Info.push_back(std::move(order));
        }
        // Optional as well: without the field InfoBunus stays empty. Here the limit is the number
        // of grid slots, and any kind with an existing grade may be placed.
        if (auto sc = levels[li].find("startCells"); sc != levels[li].end()) {
            if (!sc->is_array()) Fail(file, lEntry, "\"startCells\" must be an array");
            if (int(sc->size()) > k.SlotCount()) Fail(file, lEntry, "more starting cells than grid slots");
            for (size_t i = 0; i < sc->size(); ++i) {
                auto [kind, grade] =
                    ItemField((*sc)[i], catalog, file, lEntry + " startCells[" + std::to_string(i) + "]");
                def->InfoBunus._typeCell.push_back(kind);
                def->InfoBunus.Index.push_back(grade);
            }
        }
        out.Levels.push_back(std::move(def));
    }
}

// Returns the owning pointer by reference, so callers can both test and replace it. The slot is
// chosen at each call: content loaded without a context is not seen once a context is current.
std::unique_ptr<GameContent>& Loaded() {
    if (GameContext* g = GameContext::Current()) return g->content;
    static std::unique_ptr<GameContent> content;
    return content;
}

}  // namespace

// Mind the argument order: the levels text comes before the kitchen text, although the kitchen is
// parsed first. A null error pointer is allowed and drops the message.
bool GameContent::Parse(const std::string& catalogJson, const std::string& levelsJson,
                        const std::string& kitchenJson, GameContent& out, std::string* error) {
    // Follows the text being worked on, so the handler for other exceptions can name it. A
    // ContentError already carries the name.
    const char* file = "catalog.json";
    GameContent c;
    // Points into the local object, so it must be cleared on both ways out. Left set, it would
    // dangle after the return.
    g_warnings = &c.Warnings;
    try {
        ParseCatalog(ParseJson(catalogJson, file), c);
        file = "kitchen.json";
        ParseKitchen(ParseJson(kitchenJson, file), c);
        file = "levels.json";
        ParseLevels(ParseJson(levelsJson, file), c);
        g_warnings = nullptr;
        // The collected warnings travel along with the rest of the content.
        out = std::move(c);
        return true;
    } catch (const ContentError& e) {
        // ContentError does not derive from std::exception, which is why it needs a handler of its
        // own.
        if (error) *error = e.line;
    } catch (const std::exception& e) {
        if (error) *error = eng::OneLine(std::string(file) + ": " + e.what());
    }
    g_warnings = nullptr;
    return false;
}

bool GameContent::Load(std::filesystem::path assetDir, std::string* error) {
    // Once content is held, the directory is ignored and the error text is not touched.
    if (Loaded()) return true;
    std::string texts[3];
    // Listed in the order of Parse's parameters, because texts[i] is passed on by position.
    const char* names[3] = {"catalog.json", "levels.json", "kitchen.json"};
    for (int i = 0; i < 3; ++i) {
        int why = 0;
        auto t = eng::ReadFile(assetDir / names[i], &why);
        if (!t) {
            if (error) *error = eng::OneLine((assetDir / names[i]).string() + ": " + eng::ReadErrorText(why));
            return false;
        }
        texts[i] = std::move(*t);
    }
    auto c = std::make_unique<GameContent>();
    std::string err;
    if (!Parse(texts[0], texts[1], texts[2], *c, &err)) {
        // The message begins with the bare file name, so joining it to the directory turns
        // "levels.json: ..." into a line with the full path.
        if (error) *error = (assetDir / err).string();
        return false;
    }
    // Stored only after success, so a failed load leaves the slot empty and may be tried again.
    Loaded() = std::move(c);
    return true;
}

// Only looks at the slot and does not start a load, unlike Get.
bool GameContent::IsLoaded() {
    return Loaded() != nullptr;
}

// With a current context the reference lives no longer than that context, which owns the content.
const GameContent& GameContent::Get() {
    if (!Loaded()) {
        std::string err;
        if (!Load(GameEnv::AssetDir(), &err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            std::exit(3);
        }
    }
    return *Loaded();
}
