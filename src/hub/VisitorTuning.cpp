/*
 * Reads the visitor settings from JSON and refuses the whole file at the first fault. Get loads
 * once through Load, which hands the text to Parse; the helpers there fetch checked values and
 * throw Bad on failure. Parse catches Bad and turns it into a false result with its line, so
 * callers see a return value and not that exception.
 */
#include "hub/VisitorTuning.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/GameEnv.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"

namespace {

using nlohmann::json;

constexpr const char* kFile = "visitors.json";

struct Bad {
    std::string line;
};

// Being noreturn lets the callers use an iterator right after their check. A missing speed reads:
// visitors.json: agent: "speed" must be a number.
[[noreturn]] void Fail(const std::string& entry, const std::string& what) {
    throw Bad{std::string(kFile) + ": " + entry + ": " + what};
}

const json& Object(const json& parent, const char* key, const std::string& entry) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_object()) Fail(entry, std::string("\"") + key + "\" must be an object");
    return *it;
}

float Number(const json& obj, const char* key, const std::string& entry, float lo, float hi) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) Fail(entry, std::string("\"") + key + "\" must be a number");
    const double v = it->get<double>();
    // The range is checked on the double, before narrowing to float: for a spot's x, 100 passes
    // and 100.5 fails.
    if (!std::isfinite(v) || v < lo || v > hi)
        Fail(entry,
             std::string("\"") + key + "\" must lie in [" + json(lo).dump() + ", " + json(hi).dump() + "]");
    return float(v);
}

VisitorTuning::Spot SpotOf(const json& obj, const std::string& entry, bool withYaw) {
    // Queue elements come straight from the array, without the type check Object makes, so it is
    // made here.
    if (!obj.is_object()) Fail(entry, "expected an object");
    VisitorTuning::Spot s;
    s.x = Number(obj, "x", entry, -100.0f, 100.0f);
    s.z = Number(obj, "z", entry, -100.0f, 100.0f);
    if (withYaw) s.yaw = Number(obj, "yaw", entry, -360.0f, 360.0f);
    return s;
}

}  // namespace

bool VisitorTuning::Parse(const std::string& text, VisitorTuning& out, std::string* error) {
    // With exceptions off, broken JSON gives a discarded value instead of a throw, which the catch
    // for Bad would miss.
    const json root = json::parse(text, nullptr, false);
    try {
        if (root.is_discarded() || !root.is_object()) Fail("(file)", "is not a JSON object");
        // Filled aside and moved to out at the very end, so a failed parse leaves the caller's
        // object as it was.
        VisitorTuning t;
        const json& agent = Object(root, "agent", "agent");
        t.Speed = Number(agent, "speed", "agent", 0.1f, 20.0f);
        t.Acceleration = Number(agent, "acceleration", "agent", 0.1f, 100.0f);
        t.Radius = Number(agent, "radius", "agent", 0.05f, 2.0f);
        t.Height = Number(agent, "height", "agent", 0.2f, 10.0f);
        const json& nav = Object(root, "navmesh", "navmesh");
        t.CellSize = Number(nav, "cellSize", "navmesh", 0.02f, 1.0f);
        t.CellHeight = Number(nav, "cellHeight", "navmesh", 0.01f, 1.0f);
        t.Climb = Number(nav, "climb", "navmesh", 0.0f, 2.0f);
        // A fraction is cut off after the range check: 32.9 becomes 32.
        t.TileCells = int(Number(nav, "tileCells", "navmesh", 8.0f, 256.0f));
        t.Door = SpotOf(Object(root, "door", "door"), "door", false);
        const json& way = Object(root, "doorway", "doorway");
        t.DoorwayCenter = {Number(way, "x", "doorway", -100.0f, 100.0f),
                           Number(way, "z", "doorway", -100.0f, 100.0f)};
        t.DoorwaySize = {Number(way, "width", "doorway", 0.1f, 20.0f),
                         Number(way, "depth", "doorway", 0.1f, 20.0f)};
        auto q = root.find("queue");
        if (q == root.end() || !q->is_array()) Fail("queue", "must be an array");
        if (q->size() < 4) Fail("queue", "at least four queue points");
        for (size_t i = 0; i < q->size(); ++i)
            t.Queue.push_back(SpotOf((*q)[i], "queue[" + std::to_string(i) + "]", true));
        const json& fig = Object(root, "figure", "figure");
        t.FigureScale = Number(fig, "scale", "figure", 0.1f, 3.0f);
        t.WalkCycle = Number(fig, "walkCycle", "figure", 0.1f, 5.0f);
        const json& seat = Object(root, "seat", "seat");
        t.SeatHeight = Number(seat, "height", "seat", 0.0f, 5.0f);
        t.TableTop = Number(seat, "tableTop", "seat", 0.0f, 5.0f);
        t.SeatClearance = Number(seat, "clearance", "seat", 0.0f, 2.0f);
        out = std::move(t);
        return true;
    } catch (const Bad& b) {
        if (error) *error = b.line;
        return false;
    }
}

bool VisitorTuning::Load(const std::filesystem::path& path, VisitorTuning& out, std::string* error) {
    auto text = eng::ReadFile(path);
    if (!text) {
        if (error) *error = std::string(kFile) + ": (file): cannot be read";
        return false;
    }
    return Parse(*text, out, error);
}

const VisitorTuning& VisitorTuning::Get() {
    // The static's initializer runs once, even with several threads asking first, and later calls
    // return the same object; a failed load ends the process before anything is returned.
    static const VisitorTuning tuning = [] {
        VisitorTuning t;
        std::string err;
        if (!Load(GameEnv::AssetDir() / kFile, t, &err)) {
            eng::Log::Error(err);
            std::exit(3);
        }
        return t;
    }();
    return tuning;
}
