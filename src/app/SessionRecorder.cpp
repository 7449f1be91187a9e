/*
 * Writes a running game's session to disk as text lines that a replay can read back. The clock
 * source set in Open and the observers set in Attach queue events in pending_, with the readings
 * themselves in clocks_; WriteLine drains both into one line and Write puts it in the file. The
 * expected order is Open, WriteHeader, Attach, EndFrame after each frame, WindowAtExit, then
 * Finish. After a failed write or at the size limit, Write drops whatever follows.
 */
#include "app/SessionRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/StateDump.h"
#include "economy/JsonController.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"

namespace {

using Kind = SessionEvent::Kind;

// The save as the game will find it: none when there is no such file.
std::optional<std::string> SaveText(const std::filesystem::path& path) {
    int why = 0;
    auto text = eng::ReadFile(path, &why, SessionFile::kMaxFileBytes);
    if (!text && why != ENOENT)
        eng::Log::Warning("the recording holds no " + path.filename().string() + ": it " +
                          eng::ReadErrorText(why));
    return text;
}

glm::ivec2 ScreenOf(const eng::Engine& e) {
    return {int(std::lround(e.ScreenSize().x)), int(std::lround(e.ScreenSize().y))};
}

}  // namespace

// The clock source captures this, so it has to go before the members it queues into.
SessionRecorder::~SessionRecorder() {
    eng::DateTime::SetNowSource(nullptr);
    if (file_) std::fclose(file_);
}

bool SessionRecorder::Open(const std::filesystem::path& file, std::string* error) {
    path_ = file;
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        if (error) *error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    eng::DateTime::SetNowSource([this] {
        const eng::DateTime t = eng::DateTime::SystemNow();
        if (!finished_) {
            SessionEvent e;
            e.kind = Kind::Clock;
            // The index the reading is about to get in clocks_: the third reading since the last
            // line gets 2. WriteLine empties both vectors together, so it restarts at 0.
            e.a = int(clocks_.size());
            pending_.push_back(e);
            clocks_.push_back(t);
        }
        return t;
    });
    return true;
}

void SessionRecorder::WriteHeader(eng::Engine& engine, std::uint64_t seed, bool devKeys,
                                  const std::filesystem::path& assetDir,
                                  const std::filesystem::path& dataDir) {
    SessionFile h;
    h.seed = seed;
    h.devKeys = devKeys;
    h.screen = ScreenOf(engine);
    screen_ = h.screen;
    std::string err;
    // An error set here makes the Write below do nothing, so the file gets no header rather than
    // one without hashes.
    if (!SessionFile::ListContent(assetDir, h.content, &err) && error_.empty())
        error_ = "the recording lacks the content's hashes: " + err;
    h.settings = eng::Settings().All();
    const std::filesystem::path save = dataDir.string() + JsonController::kFileName;
    h.save = SaveText(save);
    h.saveBackup = SaveText(eng::BackupPath(save));
    Write(SessionFile::HeaderText(h));
}

void SessionRecorder::Attach(eng::Engine& engine) {
    engine_ = &engine;
    // Holds the clock readings queued since Open. It has to follow the header in the file, so
    // WriteHeader must have run before.
    WriteLine("boot", false);
    engine.GetInput().observer = [this, &engine](const eng::Input::Event& ev) {
        SessionEvent e;
        switch (ev.type) {
            case eng::Input::Ev::Down:
                e.kind = Kind::Down;
                break;
            case eng::Input::Ev::Move:
                e.kind = Kind::Move;
                break;
            case eng::Input::Ev::Up:
                e.kind = Kind::Up;
                break;
            case eng::Input::Ev::KeyDown:
                e.kind = Kind::Key;
                e.a = int(ev.key);
                break;
        }
        if (e.kind != Kind::Key) e.pos = eng::Canvas::ScreenToCanvas(ev.pos, engine.ScreenSize());
        Observe(engine, e);
    };
    engine.pauseObserver = [this, &engine](bool paused) {
        SessionEvent e;
        e.kind = Kind::Pause;
        e.a = paused ? 1 : 0;
        Observe(engine, e);
    };
}

// The size goes in first: a pointer event was converted with it, and a headless replay must switch
// size before it converts back.
void SessionRecorder::Observe(eng::Engine& engine, SessionEvent e) {
    NoteScreen(engine);
    pending_.push_back(e);
}

// Queues an event only for a changed size within 1 to 16384. A 0 by 0 size leaves screen_ alone,
// so coming back to the earlier size writes nothing.
void SessionRecorder::NoteScreen(eng::Engine& engine) {
    const glm::ivec2 now = ScreenOf(engine);
    if (now == screen_ || now.x < 1 || now.y < 1 || now.x > SessionFile::kMaxScreen ||
        now.y > SessionFile::kMaxScreen)
        return;
    screen_ = now;
    SessionEvent e;
    e.kind = Kind::Screen;
    e.a = now.x;
    e.b = now.y;
    pending_.push_back(e);
}

void SessionRecorder::EndFrame(eng::Engine& engine, double step) {
    NoteScreen(engine);
    WriteLine("f " + SessionFile::StepText(step), true);
}

// Must come before Finish, whose end line is the last to drain pending_. One value out of range
// drops the whole place.
void SessionRecorder::WindowAtExit(int x, int y, int w, int h) {
    if (w < 1 || h < 1 || w > SessionFile::kMaxScreen || h > SessionFile::kMaxScreen ||
        std::abs(x) > SessionFile::kMaxWindowPlace || std::abs(y) > SessionFile::kMaxWindowPlace)
        return;
    SessionEvent e;
    e.kind = Kind::Window;
    e.a = x;
    e.b = y;
    e.w = w;
    e.h = h;
    pending_.push_back(e);
}

// The state dump is an argument, so it is built before WriteLine runs, and clock readings it takes
// still land on the end line, ready for the dump that CheckEnd builds.
void SessionRecorder::Finish(eng::Engine& engine, const std::filesystem::path& dataDir) {
    NoteScreen(engine);
    // Input queued after the last frame never ran; the readings and pauses since did.
    WriteLine("end", false,
              " state " + SessionFile::HashText(SessionFile::Hash(BuildStateDump(engine, dataDir))));
    finished_ = true;
    Detach();
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void SessionRecorder::Detach() {
    if (!engine_) return;
    engine_->GetInput().observer = nullptr;
    engine_->pauseObserver = nullptr;
    engine_ = nullptr;
}

void SessionRecorder::WriteLine(const std::string& word, bool inputToo, const std::string& tail) {
    std::string line = word;
    for (const SessionEvent& e : pending_) {
        const bool input =
            e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up || e.kind == Kind::Key;
        // Skipped input is lost, not kept for a later line, since pending_ is cleared below.
        if (input && !inputToo) continue;
        SessionFile::AppendEvent(line, e, e.kind == Kind::Clock ? &clocks_[size_t(e.a)] : nullptr);
    }
    pending_.clear();
    clocks_.clear();
    Write(line + tail);
}

void SessionRecorder::Write(const std::string& text) {
    if (!file_ || full_ || !error_.empty()) return;
    std::string out = text;
    if (out.empty() || out.back() != '\n') out += '\n';
    // With 33554400 bytes written, a 40-byte line would pass the limit of 33554432, so none of it
    // is written. full_ then stays set, so a shorter later line can't slip in and leave a gap in
    // the frames.
    if (bytes_ + out.size() > SessionFile::kMaxFileBytes) {
        full_ = true;
        const std::string why = "the recording " + path_.string() + " reached " +
                                std::to_string(SessionFile::kMaxFileBytes >> 20) + " MB";
        // Nothing written yet means the header itself didn't fit, so this counts as a failure and
        // not a warning.
        if (bytes_ == 0)
            error_ = why + " with its starting data alone";
        else
            eng::Log::Warning(why + "; later frames are not recorded");
        return;
    }
    // Whole lines, flushed at once: a kill leaves at most one cut-off line.
    if (std::fwrite(out.data(), 1, out.size(), file_) != out.size() || std::fflush(file_) != 0) {
        error_ = "the recording " + path_.string() + " could not be written: " + std::strerror(errno);
        eng::Log::Error(error_);
        return;
    }
    bytes_ += out.size();
}
