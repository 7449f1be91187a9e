/*
 * Parses input scripts and plays them into the engine's input, one Step per frame. ParseScript
 * checks each line up front and turns it into a ScriptCommand. Step hands these to Execute, which
 * acts at once or queues pointer input in pending_ and sets a wait; Flush sends queued entries
 * when their frame comes. The wait covers the whole gesture, so the next command starts only after
 * the release has gone out. Objects are looked up when their command runs, not at parse time. The
 * first failure is kept in error_ and stops the run.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"
#include "engine/physics/Camera.h"

namespace {

// Finite numbers only: "nan", "inf" and 1e400 are refused like any other typo.
bool Num(const std::string& s, double& out) {
    // Success needs the whole word consumed: "12px" stops at the p, short of the end, and is
    // refused.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Limits that keep one line of a script from queueing unbounded input or time.
constexpr double kMaxCoordinate = ScriptCommand::kMaxCoordinate;
constexpr double kMaxWaitSeconds = 24.0 * 3600.0;
constexpr double kMaxFrames = 1e9;

// Read in both directions, by KeyByName and KeyName. Recorded sessions store these names, so
// renaming one makes older recordings that use it unreadable. The error texts for key here and for
// 'k' in SessionFile::Parse list the names by hand and must follow a change.
constexpr std::pair<const char*, eng::Key> kKeys[] = {
    {"1", eng::Key::Num1},      {"2", eng::Key::Num2},  {"3", eng::Key::Num3},
    {"K", eng::Key::K},         {"M", eng::Key::M},     {"A", eng::Key::A},
    {"Space", eng::Key::Space}, {"Tab", eng::Key::Tab}, {"Escape", eng::Key::Escape},
    {"Enter", eng::Key::Enter}};

}  // namespace

bool KeyByName(const std::string& n, eng::Key& k) {
    for (auto& [name, key] : kKeys)
        if (n == name) {
            k = key;
            return true;
        }
    return false;
}

const char* KeyName(eng::Key k) {
    for (auto& [name, key] : kKeys)
        if (k == key) return name;
    return nullptr;
}

// Commands are appended to out, which is not cleared, and those from lines before a bad one stay
// in it when this returns false. error may be null.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "script line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' cuts the line wherever it stands, and words split at whitespace, so names and
        // files can hold neither.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptCommand c{};
        c.line = lineNo;
        const std::string& op = w[0];
        auto nums = [&](size_t from, size_t count, double* dst) {
            for (size_t i = 0; i < count; ++i)
                if (from + i >= w.size() || !Num(w[from + i], dst[i])) return false;
            return true;
        };
        double v[5] = {};
        auto onScreen = [&](size_t count) {
            for (size_t i = 0; i < count; ++i)
                if (std::fabs(v[i]) > kMaxCoordinate) return false;
            return true;
        };
        if (op == "wait") {
            if (w.size() != 2 || !nums(1, 1, v) || v[0] < 0) return fail("wait needs SECONDS");
            if (v[0] > kMaxWaitSeconds) return fail("wait is longer than a day");
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = v[0];
        } else if (op == "frames") {
            // "frames 2.5" would quietly run 2: a count is whole.
            if (w.size() != 2 || !nums(1, 1, v) || v[0] < 0 || v[0] != std::floor(v[0]))
                return fail("frames needs a whole number N");
            if (v[0] > kMaxFrames) return fail("frames is more than 1000000000");
            c.kind = ScriptCommand::Kind::Frames;
            // The limit checked above keeps this cast in range; converting a double larger than
            // long long can hold is undefined.
            c.frames = (long long)v[0];
        } else if (op == "tap") {
            if (w.size() != 3 || !nums(1, 2, v)) return fail("tap needs X Y");
            if (!onScreen(2)) return fail("tap position is out of range");
            c.kind = ScriptCommand::Kind::Tap;
            c.a = {float(v[0]), float(v[1])};
        } else if (op == "drag") {
            // The word count is tested first, so nums reads four or five values and never writes
            // past v.
            if ((w.size() != 5 && w.size() != 6) || !nums(1, w.size() - 1, v))
                return fail("drag needs X1 Y1 X2 Y2 [SECONDS]");
            if (!onScreen(4)) return fail("drag position is out of range");
            // One move is queued per frame of the drag.
            if (w.size() == 6 && (v[4] < 0 || v[4] > ScriptCommand::kMaxDragSeconds))
                return fail("drag SECONDS must lie in [0, " +
                            std::to_string(int(ScriptCommand::kMaxDragSeconds)) + "]");
            c.kind = ScriptCommand::Kind::Drag;
            c.a = {float(v[0]), float(v[1])};
            c.b = {float(v[2]), float(v[3])};
            c.seconds = w.size() == 6 ? v[4] : 0.3;
        } else if (op == "tap-object") {
            if (w.size() != 2) return fail("tap-object needs NAME");
            c.kind = ScriptCommand::Kind::TapObject;
            c.name = w[1];
        } else if (op == "drag-object") {
            if (w.size() != 3) return fail("drag-object needs NAME NAME");
            c.kind = ScriptCommand::Kind::DragObject;
            c.name = w[1];
            c.name2 = w[2];
        } else if (op == "key") {
            eng::Key k;
            if (w.size() != 2 || !KeyByName(w[1], k))
                return fail("key needs one of 1 2 3 K M A Space Tab Escape Enter");
            c.kind = ScriptCommand::Kind::Key;
            c.name = w[1];
        } else if (op == "screenshot" || op == "dump-state") {
            if (w.size() != 2) return fail(op + " needs FILE");
            c.kind = op == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::DumpState;
            c.name = w[1];
        } else if (op == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + op + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

namespace {
// The first active object called `name`, breadth first, among `from` and all below them.
eng::GameObject* FirstNamed(std::vector<eng::GameObject*> from, std::string_view name) {
    // from serves as the queue and grows while it is walked, so the loop goes by index: push_back
    // may move the storage and would break iterators.
    for (size_t i = 0; i < from.size(); ++i) {
        eng::GameObject* g = from[i];
        if (g->name == name && g->ActiveInHierarchy()) return g;
        for (eng::GameObject* ch : g->Children()) from.push_back(ch);
    }
    return nullptr;
}
}  // namespace

eng::GameObject* FindObjectForScript(eng::Engine& engine, const std::string& name) {
    if (eng::GameObject* g = engine.FindByPath(name)) return g;
    const eng::Scene* scenes[] = {engine.ActiveScene(), &engine.PersistentScene()};
    for (const eng::Scene* s : scenes)
        if (s)
            if (eng::GameObject* g = FirstNamed(s->Roots(), name)) return g;
    // A path may skip the holders between the names it gives ("Kitchen/BonusBoard/BonusCell1"):
    // each name is looked for below the one before it.
    if (name.find('/') == std::string::npos) return nullptr;
    for (const eng::Scene* s : scenes) {
        if (!s) continue;
        std::vector<eng::GameObject*> from = s->Roots();
        eng::GameObject* at = nullptr;
        // For "Kitchen/BonusCell1" the names span 0 to 7 and 8 to 18, then begin is 19 and the
        // loop ends. Only the first match for each name is descended into; if the next name is not
        // below it, this scene is given up.
        for (size_t begin = 0; begin <= name.size();) {
            const size_t end = std::min(name.find('/', begin), name.size());
            at = FirstNamed(from, std::string_view(name).substr(begin, end - begin));
            if (!at) break;
            from = at->Children();
            begin = end + 1;
        }
        if (at) return at;
    }
    return nullptr;
}

std::optional<glm::vec2> ScreenPositionOf(eng::Engine& engine, const eng::GameObject& go) {
    // UI is placed by its canvas rect and needs no camera; anything else goes through the main
    // camera and has no position without one.
    if (auto* rt = go.GetComponent<eng::RectTransform>())
        return eng::Canvas::CanvasToScreen(rt->CanvasRect().Center(), engine.ScreenSize());
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return std::nullopt;
    const glm::vec3 p = cam->WorldToScreenPoint(go.transform.Position());
    return glm::vec2(p.x, p.y);
}

void ScriptRunner::QueueDrag(eng::Engine&, glm::vec2 a, glm::vec2 b, double seconds) {
    // Sixty moves stand for a second, counted in frames and not by the clock, with at least two so
    // that a zero-second drag still moves. The default 0.3 s gives 18 moves.
    const int steps = std::max(2, int(std::clamp(seconds, 0.0, ScriptCommand::kMaxDragSeconds) * 60.0));
    pending_.push_back({0, 0, a});
    for (int i = 1; i <= steps; ++i) pending_.push_back({i, 1, a + (b - a) * (float(i) / float(steps))});
    pending_.push_back({steps + 1, 2, b});
    // An entry with count 0 goes out in the step that queues it, one with a higher count n goes
    // out n + 1 steps later. With 18 moves the release has count 19 and leaves on step 20, the
    // same step that brings this wait to 0.
    waitFrames_ = steps + 2;
}

// True lets Step run the next command in the same frame; false ends the frame, for a wait, queued
// input, quit or failure.
bool ScriptRunner::Execute(eng::Engine& engine, const ScriptCommand& c) {
    const glm::vec2 screen = engine.ScreenSize();
    auto fail = [&](const std::string& why) {
        if (error_.empty()) error_ = "script line " + std::to_string(c.line) + ": " + why;
        quit_ = true;
        return false;
    };
    switch (c.kind) {
        case ScriptCommand::Kind::Wait:
            waitSeconds_ = c.seconds;
            return c.seconds <= 0;
        case ScriptCommand::Kind::Frames:
            waitFrames_ = c.frames;
            return c.frames <= 0;
        case ScriptCommand::Kind::Tap: {
            const glm::vec2 p = eng::Canvas::CanvasToScreen(c.a, screen);
            pending_.push_back({0, 0, p});
            pending_.push_back({2, 2, p});
            waitFrames_ = 3;
            return false;
        }
        case ScriptCommand::Kind::Drag:
            QueueDrag(engine, eng::Canvas::CanvasToScreen(c.a, screen),
                      eng::Canvas::CanvasToScreen(c.b, screen), c.seconds);
            return false;
        case ScriptCommand::Kind::TapObject: {
            eng::GameObject* g = FindObjectForScript(engine, c.name);
            if (!g) return fail("no object named '" + c.name + "'");
            auto p = ScreenPositionOf(engine, *g);
            if (!p) return fail("'" + c.name + "' has no screen position");
            pending_.push_back({0, 0, *p});
            pending_.push_back({2, 2, *p});
            waitFrames_ = 3;
            return false;
        }
        case ScriptCommand::Kind::DragObject: {
            eng::GameObject* a = FindObjectForScript(engine, c.name);
            // Both ends are fixed before the drag starts; a target that moves meanwhile is not
            // followed.
            eng::GameObject* b = FindObjectForScript(engine, c.name2);
            if (!a || !b) return fail("no object named '" + (!a ? c.name : c.name2) + "'");
            auto pa = ScreenPositionOf(engine, *a), pb = ScreenPositionOf(engine, *b);
            if (!pa || !pb) return fail("object without a screen position");
            QueueDrag(engine, *pa, *pb, 0.3);
            return false;
        }
        case ScriptCommand::Kind::Key: {
            eng::Key k{};
            KeyByName(c.name, k);
            // A key press goes straight to the input, not through pending_, and the wait leaves
            // one step free before the next command.
            engine.GetInput().PushKeyDown(k);
            waitFrames_ = 1;
            return false;
        }
        case ScriptCommand::Kind::Screenshot:
            // Without a callback the command counts as done. No wait is set, so a screenshot and a
            // dump-state in a row see the same frame.
            if (onScreenshot && !onScreenshot(c.name)) return fail("screenshot failed: " + c.name);
            return true;
        case ScriptCommand::Kind::DumpState:
            if (onDumpState && !onDumpState(c.name)) return fail("dump-state failed: " + c.name);
            return true;
        case ScriptCommand::Kind::Quit:
            quit_ = true;
            return false;
    }
    return true;
}

// Entries that are due go out in the order they were queued. Step calls this twice: first counting
// down, then without it, so that input just queued is sent if its count is 0 and the rest keep
// their full count.
void ScriptRunner::Flush(eng::Engine& engine, bool countDown) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame <= 0) {
            if (it->type == 0) engine.GetInput().PushPointerDown(it->screen);
            if (it->type == 1) engine.GetInput().PushPointerMove(it->screen);
            if (it->type == 2) engine.GetInput().PushPointerUp(it->screen);
            it = pending_.erase(it);
        } else {
            if (countDown) --it->frame;
            ++it;
        }
    }
}

void ScriptRunner::Step(eng::Engine& engine) {
    // Input queued by earlier commands goes out on its frame.
    Flush(engine, true);
    if (quit_) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (waitSeconds_ > 0) {
        // A step without elapsed time counts as 1/60 s, so a wait ends even while the clock stands
        // still. 0.25 s at 0.1 s per frame takes three steps: 0.15, 0.05, -0.05.
        waitSeconds_ -= engine.DeltaTime() > 0 ? engine.DeltaTime() : 1.0 / 60.0;
        return;
    }
    while (next_ < cmds_.size() && !quit_) {
        const ScriptCommand& c = cmds_[next_++];
        if (!Execute(engine, c)) break;
    }
    Flush(engine, false);  // what a command queued for this very frame
}
