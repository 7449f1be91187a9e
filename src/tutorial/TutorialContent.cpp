/*
 * Reads tutorials.json into checked definitions and keeps one loaded copy for the game. Load calls
 * LoadFile, which reads the text and hands it to Parse; Parse checks the finger settings and runs
 * ParseScene once for the kitchen and once for the hub. The first broken rule throws a Bad from
 * any depth, and Parse turns it into a single error line and a false result. Results reach the
 * caller's object or the shared copy only after the whole file has passed, so a failed load
 * changes neither. The scene builders depend on these checks and do not repeat them.
 */
#include "tutorial/TutorialContent.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "core/ContentOnce.h"
#include "core/GameEnv.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"

namespace {

using nlohmann::json;

// Thrown by Fail and caught in Parse, so the nested helpers need no error results of their own.
struct Bad {
    std::string line;
};

// As this never returns, code after a failed check can count on the condition. A line reads like
// "tutorials.json: kitchen tutorial 0: must be an object".
[[noreturn]] void Fail(const std::string& file, const std::string& entry, const std::string& what) {
    throw Bad{file + ": " + entry + ": " + what};
}

bool ValidName(const std::string& s) {
    if (s.empty() || s.size() > 120) return false;
    // The bytes must be unsigned: where char is signed, the bytes of UTF-8 letters would be
    // negative and fail as control characters.
    for (unsigned char ch : s)
        if (ch < 0x20 || ch == 0x7f) return false;
    return true;
}

std::string NameField(const json& obj, const char* key, const std::string& file, const std::string& entry,
                      bool required) {
    // The const operator[] of nlohmann's json needs an existing key, so each lookup on const data
    // here asks contains first.
    if (!obj.contains(key)) {
        if (required) Fail(file, entry, std::string("\"") + key + "\" is missing");
        return {};
    }
    const json& v = obj[key];
    if (!v.is_string()) Fail(file, entry, std::string("\"") + key + "\" must be a text");
    const std::string s = v.get<std::string>();
    // An optional field may be missing or empty, with the same result. A value that is not text
    // fails even when the field is optional.
    if (s.empty() && !required) return s;
    if (!ValidName(s)) Fail(file, entry, std::string("\"") + key + "\" must be an object name");
    return s;
}

bool IsQuery(const std::string& s) {
    return s == "@order" || s == "@orderCell";
}

// Returns exactly `count` tutorials, each at the position of its own index, so their order in the
// file does not matter. Range check, duplicate check and the last sweep together ensure that every
// slot is filled once.
std::vector<TutorialContent::Tutorial> ParseScene(const json& root, const char* key, int count,
                                                  const std::string& file) {
    if (!root.contains(key) || !root[key].is_array())
        Fail(file, key, "needs a list of " + std::to_string(count) + " tutorials");
    const json& list = root[key];
    std::vector<TutorialContent::Tutorial> out(static_cast<size_t>(count));
    std::set<int> seen;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        // Until the name has been read, errors give the position in the list; after that they use
        // the name.
        const std::string entry = std::string(key) + " tutorial " + std::to_string(i);
        const json& t = list[i];
        if (!t.is_object()) Fail(file, entry, "must be an object");
        TutorialContent::Tutorial tut;
        tut.Name = NameField(t, "name", file, entry, true);
        const std::string named = std::string(key) + " " + tut.Name;
        if (!names.insert(tut.Name).second) Fail(file, named, "the name is used twice");
        // The range is checked as long long before the value is narrowed to int. Otherwise
        // 4294967296 could turn into 0 and pass.
        if (!t.contains("index") || !t["index"].is_number_integer() || t["index"].get<long long>() < 0 ||
            t["index"].get<long long>() >= count)
            Fail(file, named, "\"index\" must be a whole number from 0 to " + std::to_string(count - 1));
        tut.Index = t["index"].get<int>();
        if (!seen.insert(tut.Index).second)
            Fail(file, named, "index " + std::to_string(tut.Index) + " is used twice");
        if (!t.contains("steps") || !t["steps"].is_array() || t["steps"].empty() || t["steps"].size() > 32)
            Fail(file, named, "\"steps\" must list 1 to 32 steps");
        for (size_t s = 0; s < t["steps"].size(); ++s) {
            const std::string sEntry = named + " step " + std::to_string(s);
            const json& st = t["steps"][s];
            if (!st.is_object()) Fail(file, sEntry, "must be an object");
            if (!st.contains("kind") || !st["kind"].is_string())
                Fail(file, sEntry, "\"kind\" must name a step kind");
            const std::string kindName = st["kind"].get<std::string>();
            const auto kind = TutorialGenerator::KindFromName(kindName);
            // The failure is one log line: a name with control characters is not echoed.
            if (!kind)
                Fail(file, sEntry,
                     (ValidName(kindName) ? "unknown kind \"" + kindName + "\""
                                          : std::string("unknown kind")) +
                         " (MoveTarget, Click, DoubleClick, Finish, Salt or Grill)");
            // The button is optional. An empty one stays in the step and becomes a null button
            // when the scene is built.
            TutorialContent::Step step{*kind, NameField(st, "button", file, sEntry, false)};
            if (step.Button == "@target" && s == 0)
                Fail(file, sEntry, "\"@target\" needs a report before it; the first step has none");
            // The queries allowed as targets, such as "@order", are refused here: a button is
            // looked up by name during set-up.
            if (!step.Button.empty() && step.Button[0] == '@' && step.Button != "@target")
                Fail(file, sEntry, "a step's button is an object name or \"@target\"");
            if (*kind == TutorialGenerator::StayTutorial::MoveTarget && s == 0)
                Fail(file, sEntry, "MoveTarget slides back to the step before; the first step has none");
            tut.Steps.push_back(step);
        }
        if (!t.contains("targets") || !t["targets"].is_array() || t["targets"].empty())
            Fail(file, named, "\"targets\" must name at least the first step's target");
        for (size_t k = 0; k < t["targets"].size(); ++k) {
            const json& v = t["targets"][k];
            const std::string kEntry = named + " target " + std::to_string(k);
            if (!v.is_string() || !ValidName(v.get<std::string>()))
                Fail(file, kEntry, "must be an object name");
            const std::string name = v.get<std::string>();
            // ValidName has already refused an empty text, so reading the first character is fine.
            if (name[0] == '@' && !IsQuery(name))
                Fail(file, kEntry, "unknown \"" + name + "\" (@order or @orderCell)");
            tut.Targets.push_back(name);
        }
        // This has to wait until the targets are read, since it sets a step against their number:
        // a Salt first step with one target fails.
        for (size_t s = 0; s < tut.Steps.size(); ++s)
            if (tut.Steps[s].Kind == TutorialGenerator::StayTutorial::Salt && s == 0 &&
                tut.Targets.size() < 2)
                Fail(file, named + " step 0", "Salt points at two targets; \"targets\" must name both");
        tut.Finish = NameField(t, "finish", file, named, false);
        bool finishes = false;
        for (const auto& st : tut.Steps) finishes |= st.Kind == TutorialGenerator::StayTutorial::Finish;
        // The rule runs one way: "finish" without a Finish step is accepted.
        if (finishes && tut.Finish.empty()) Fail(file, named, "a Finish step needs \"finish\"");
        if (!tut.Finish.empty() && tut.Finish[0] == '@' && !IsQuery(tut.Finish))
            Fail(file, named, "unknown \"finish\" \"" + tut.Finish + "\" (@order or @orderCell)");
        tut.Dop = NameField(t, "dop", file, named, false);
        if (!tut.Dop.empty() && tut.Dop[0] == '@') Fail(file, named, "\"dop\" must be an object name");
        // The index was checked against `count` above, so it lies within `out`.
        out[size_t(tut.Index)] = std::move(tut);
    }
    // With a count of 3 and indexes 0 and 2, this reports that tutorial 1 is missing. It also
    // catches an empty list.
    for (int i = 0; i < count; ++i)
        if (!seen.count(i)) Fail(file, key, "tutorial " + std::to_string(i) + " is missing");
    return out;
}

}  // namespace

bool TutorialContent::Parse(const std::string& text, const std::string& file, TutorialContent& out,
                            std::string* err) {
    // The false turns off the parser's exceptions; broken text comes back as a discarded value,
    // which the next line tests.
    auto root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (err) *err = file + ": is not a JSON object";
        return false;
    }
    try {
        // Everything is gathered in a local object and moved to `out` at the end, so `out` is
        // untouched when a check fails.
        TutorialContent c;
        if (!root.contains("finger") || !root["finger"].is_object()) Fail(file, "finger", "is missing");
        const json& f = root["finger"];
        // Both limits are allowed: 40 and 600 pass, 39.9 does not.
        if (!f.contains("size") || !f["size"].is_number() || !(f["size"].get<double>() >= 40.0) ||
            !(f["size"].get<double>() <= 600.0))
            Fail(file, "finger", "\"size\" must be a number from 40 to 600");
        c.FingerSize = f["size"].get<float>();
        if (!f.contains("tip") || !f["tip"].is_array() || f["tip"].size() != 2 || !f["tip"][0].is_number() ||
            !f["tip"][1].is_number())
            Fail(file, "finger", "\"tip\" must be two numbers from 0 to 1");
        for (int i = 0; i < 2; ++i) {
            const double v = f["tip"][size_t(i)].get<double>();
            // Written as a negated range so that a value that is not a number would fail too.
            if (!(v >= 0.0 && v <= 1.0)) Fail(file, "finger", "\"tip\" must be two numbers from 0 to 1");
            c.FingerTip[i] = float(v);
        }
        c.Kitchen = ParseScene(root, "kitchen", kKitchenCount, file);
        c.Hub = ParseScene(root, "hub", kHubCount, file);
        out = std::move(c);
        return true;
    } catch (const Bad& b) {
        if (err) *err = b.line;
        return false;
    }
}

// Errors carry the bare file name, not the folder. `err` may be null here and in Parse.
bool TutorialContent::LoadFile(const std::filesystem::path& path, TutorialContent& out, std::string* err) {
    auto text = eng::ReadFile(path);
    if (!text) {
        if (err) *err = path.filename().string() + ": cannot be read";
        return false;
    }
    return Parse(*text, path.filename().string(), out, err);
}

namespace {
// Returns a reference so that Load can replace the content. Replacing it destroys the earlier
// object, so nothing may keep a pointer into it across a load from another folder.
std::unique_ptr<TutorialContent>& Loaded() {
    static std::unique_ptr<TutorialContent> content;
    return content;
}
// Empty until the first load, so Load also tests the content pointer; an empty assetDir would
// otherwise look loaded already.
std::filesystem::path& LoadedFrom() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

bool TutorialContent::Load(const std::filesystem::path& assetDir, std::string* err) {
    // Read once per asset folder (a test may start games on other content).
    if (Loaded() && LoadedFrom() == assetDir) return true;
    auto c = std::make_unique<TutorialContent>();
    if (!LoadFile(assetDir / "tutorials.json", *c, err)) return false;
    // Content and folder change together, and only after success. A failed load keeps the earlier
    // pair, and the next call tries the file again.
    Loaded() = std::move(c);
    LoadedFrom() = assetDir;
    return true;
}

const TutorialContent& TutorialContent::Content() {
    return ContentOnce(Loaded());
}
