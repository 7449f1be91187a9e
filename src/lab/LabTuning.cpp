/*
 * Reads the lab's tuning from JSON and checks each entry before it is used. Parse fills a local
 * LabTuning through a Reader, which remembers the first failure, and hands it to the caller only
 * when the whole text has passed. LoadFile, Load and Content go through the shared content
 * helpers; the last two work on the same process-wide slot, so what start-up loads is what the
 * game later reads.
 */
#include "lab/LabTuning.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/ContentOnce.h"
#include "core/GameEnv.h"
#include "engine/util/Log.h"

namespace {

using nlohmann::json;

// Failure is sticky: once ok is false, Number and Vec return at once. Parse can therefore call
// several in a row and test ok afterwards.
struct Reader {
    const std::string& file;
    std::string* err;
    bool ok = true;

    bool Fail(const std::string& entry, const std::string& what) {
        // Only the first failure is written, so the message names the entry that failed first.
        if (ok && err) *err = file + ": " + entry + ": " + what;
        ok = false;
        return false;
    }
    bool Number(const json& obj, const char* key, float& out, float min, float max) {
        if (!ok) return false;
        auto it = obj.find(key);
        if (it == obj.end()) return Fail(key, "missing");
        if (!it->is_number()) return Fail(key, "must be a number");
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < min || v > max)
            return Fail(key, "must lie in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
        out = float(v);
        return true;
    }
    // A bad element can leave out partly written, since earlier ones are already stored; callers
    // must not use it after a failure.
    bool Vec(const json& obj, const char* key, size_t n, float* out, float limit) {
        if (!ok) return false;
        auto it = obj.find(key);
        if (it == obj.end()) return Fail(key, "missing");
        if (!it->is_array() || it->size() != n)
            return Fail(key, "must be an array of " + std::to_string(n) + " numbers");
        for (size_t i = 0; i < n; ++i) {
            const json& v = (*it)[i];
            if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > limit)
                return Fail(std::string(key) + "[" + std::to_string(i) + "]",
                            "must be a number within +-" + std::to_string(int(limit)));
            out[i] = v.get<float>();
        }
        return true;
    }
};

}  // namespace

bool LabTuning::Parse(const std::string& text, const std::string& file, LabTuning& out, std::string* err) {
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // below.
    json root = json::parse(text, nullptr, false);
    Reader r{file, err};
    if (root.is_discarded()) return r.Fail("lab", "not valid JSON");
    if (!root.is_object()) return r.Fail("lab", "expected an object");
    LabTuning t;
    // Read as a float to share the range check; whole numbers up to 1,000,000 are exact in a
    // float. A cost of 10.5 differs from its floor of 10 and is refused.
    float cost = 0.0f;
    r.Number(root, "diamondCost", cost, 0.0f, 1'000'000.0f);
    if (r.ok && cost != std::floor(cost)) r.Fail("diamondCost", "must be a whole number");
    t.DiamondCost = int(cost);
    r.Number(root, "swipeDistance", t.SwipeDistance, 20.0f, 1900.0f);
    r.Number(root, "intoPotScale", t.IntoPotScale, 0.1f, 10.0f);
    if (!r.ok) return false;
    auto sc = root.find("scatter");
    if (sc == root.end() || !sc->is_array()) return r.Fail("scatter", "must be an array of [x, y] positions");
    // Four positions for the required ingredients; the rest take decoys.
    if (sc->size() < 4) return r.Fail("scatter", "at least four positions (one per requirement line)");
    for (size_t i = 0; i < sc->size(); ++i) {
        const json& p = (*sc)[i];
        const std::string entry = "scatter[" + std::to_string(i) + "]";
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return r.Fail(entry, "must be [x, y]");
        const glm::vec2 v(p[0].get<float>(), p[1].get<float>());
        // The negated form also refuses a NaN, for which both comparisons are false.
        if (!(std::fabs(v.x) <= 540.0f && std::fabs(v.y) <= 960.0f))
            return r.Fail(entry, "must lie on the screen (|x| <= 540, |y| <= 960)");
        // Positions less than one unit apart count as the same: (100, 200) and (100.5, 200) are
        // 0.5 apart, so the second is refused.
        for (const glm::vec2& q : t.Scatter)
            if (glm::length(q - v) < 1.0f) return r.Fail(entry, "repeats an earlier position");
        t.Scatter.push_back(v);
    }
    auto set = root.find("set");
    if (set == root.end() || !set->is_object()) return r.Fail("set", "must be an object");
    // Left uninitialised, so they may be read only after the ok check below has shown that each
    // Vec call filled its array.
    float rp[3], rr[3], br[3];
    r.Vec(*set, "restPosition", 3, rp, 1000.0f);
    r.Vec(*set, "restRotation", 3, rr, 360.0f);
    r.Number(*set, "scale", t.RestScale, 0.05f, 20.0f);
    r.Number(*set, "brewY", t.BrewY, -1000.0f, 1000.0f);
    r.Number(*set, "brewZ", t.BrewZ, -1000.0f, 1000.0f);
    r.Vec(*set, "brewRotation", 3, br, 360.0f);
    if (!r.ok) return false;
    t.RestPosition = {rp[0], rp[1], rp[2]};
    t.RestRotation = {rr[0], rr[1], rr[2]};
    t.BrewRotation = {br[0], br[1], br[2]};
    // The one write to out, so a failed parse leaves the caller's tuning as it was.
    out = std::move(t);
    return true;
}

bool LabTuning::LoadFile(const std::filesystem::path& path, LabTuning& out, std::string* err) {
    return LoadContentFile(path, path.string(), out, err);
}

namespace {
// A static inside a function is built on first call, so the slot is ready however early it is
// asked for.
std::unique_ptr<LabTuning>& Loaded() {
    static std::unique_ptr<LabTuning> tuning;
    return tuning;
}
}  // namespace

bool LabTuning::Load(const std::filesystem::path& assetDir, std::string* err) {
    return LoadContentOnce(Loaded(), assetDir / "lab.json", err);
}

const LabTuning& LabTuning::Content() {
    return ContentOnce(Loaded());
}
