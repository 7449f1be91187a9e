/*
 * Plays a recorded session back through the engine and checks that it ends in the same state. Load
 * parses the file, Prepare fills a fresh data directory and takes over the clock, and after Attach
 * the caller runs one frame for each Feed, then calls PlayEnd and CheckEnd. Enter makes a line's
 * events the current segment; Apply pushes its input, while its clock readings wait until
 * NextReading is asked for them. Reads that don't match the recording are counted to help explain
 * a different end state.
 */
#include "app/SessionReplay.h"

#include <cerrno>
#include <iostream>
#include <system_error>

#include "app/StateDump.h"
#include "core/StoredKeys.h"
#include "economy/JsonController.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"

namespace {

using Kind = SessionEvent::Kind;

std::filesystem::path SavePath(const std::filesystem::path& dataDir) {
    return dataDir.string() + JsonController::kFileName;
}

// A file there that is not empty is a player's data.
bool HoldsData(const std::filesystem::path& p) {
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(p, ec);
    if (ec || st.type() == std::filesystem::file_type::not_found) return false;
    // Links aren't followed, so a link counts as data even when its target is gone, and so does a
    // directory.
    if (st.type() != std::filesystem::file_type::regular) return true;
    // A size that can't be read counts as data too.
    return std::filesystem::file_size(p, ec) != 0 || ec;
}

}  // namespace

SessionReplay::~SessionReplay() {
    eng::DateTime::SetNowSource(nullptr);
}

bool SessionReplay::Load(const std::filesystem::path& file, std::optional<std::uint64_t> seed, int* status,
                         std::string* error) {
    auto fail = [&](const std::string& why) {
        if (status) *status = 2;
        if (error) *error = "replay " + file.string() + ": " + why;
        return false;
    };
    file_ = file;
    int why = 0;
    auto text = eng::ReadFile(file, &why, SessionFile::kMaxFileBytes);
    if (!text)
        return fail(why == EFBIG
                        ? "is larger than " + std::to_string(SessionFile::kMaxFileBytes >> 20) + " MB"
                        : eng::ReadErrorText(why));
    std::string err;
    if (!SessionFile::Parse(*text, s_, &err)) return fail(err);
    if (seed && *seed != s_.seed)
        return fail("--seed " + std::to_string(*seed) + " differs from the recording's seed " +
                    std::to_string(s_.seed));
    for (const std::string& w : s_.warnings)
        std::cerr << "pocket-bistro: replay " << file.string() << ": " << w << "\n";
    return true;
}

// The checks behind status 2 (the directory holds data) and 3 (the content can't be listed or
// differs) come before the first write, so a run they refuse leaves the directory as it was.
// Status 1 is a failure to set up the stored data.
bool SessionReplay::Prepare(const std::filesystem::path& dataDir, const std::filesystem::path& assetDir,
                            int* status, std::string* error) {
    auto fail = [&](int code, const std::string& why) {
        if (status) *status = code;
        if (error) *error = why;
        return false;
    };
    const std::filesystem::path save = SavePath(dataDir);
    for (const std::filesystem::path& p : {dataDir / "settings.db", save, eng::BackupPath(save)})
        if (HoldsData(p))
            return fail(2, "--replay needs a fresh data directory: " + dataDir.string() + " already holds " +
                               p.filename().string() + " (a player's data is never overwritten)");

    std::vector<SessionFile::ContentFile> now;
    std::string err;
    if (!SessionFile::ListContent(assetDir, now, &err)) return fail(3, "content: " + err);
    if (const std::string diff = SessionFile::ContentDifference(s_.content, now); !diff.empty())
        return fail(3, "replay " + file_.string() + ": the content differs from the recording: " + diff);

    if (!eng::EnsureDir(dataDir, &err)) return fail(1, "cannot use the data directory: " + err);
    {
        eng::SettingsStore store;
        if (!store.Open(dataDir / "settings.db", &err))
            return fail(1, "the settings store cannot be opened: " + err);
        for (const eng::SettingsStore::Entry& e : s_.settings) {
            if (auto* i = std::get_if<int>(&e.value)) store.SetInt(e.key, *i);
            if (auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
            if (auto* t = std::get_if<std::string>(&e.value)) store.SetString(e.key, *t);
        }
        if (!store.Flush(3000))
            return fail(1, "the recorded settings could not be written: " + store.LastWriteError());
    }
    const std::pair<const std::optional<std::string>*, std::filesystem::path> files[] = {
        {&s_.save, save}, {&s_.saveBackup, eng::BackupPath(save)}};
    for (const auto& [text, path] : files) {
        std::error_code ec;
        if (!*text) {
            std::filesystem::remove(path, ec);  // an empty leftover would read as a save
            continue;
        }
        // The backup has its own recorded text, handled by the second pass, so this write makes
        // none.
        if (!eng::WriteFileAtomic(path, **text, &err, eng::Backup::None))
            return fail(1, "the recorded save could not be written: " + err);
    }
    // The boot segment must be current before the source is set, so that the first reading asked
    // for is the first one recorded. The source captures this, so the object must stay in place
    // while it is set.
    Enter(s_.boot);
    eng::DateTime::SetNowSource([this] { return NextReading(); });
    return true;
}

void SessionReplay::Attach(eng::Engine& engine, bool headless) {
    headless_ = headless;
    // A window shows the view at its own size; canvas units map onto it.
    if (headless_) engine.SetScreenSize(glm::vec2(s_.screen));
}

// Needs a frame to be left, as next_ isn't checked here. The frame's input is pushed before the
// caller runs the returned step.
double SessionReplay::Feed(eng::Engine& engine) {
    const SessionFile::Segment& f = s_.frames[next_++];
    Enter(f);
    for (std::uint32_t i = 0; i < f.count; ++i) Apply(engine, s_.events[f.first + i]);
    return f.step;
}

void SessionReplay::PlayEnd(eng::Engine& engine) {
    // With no end line, or with frames still to play, atEnd_ isn't set here and CheckEnd has
    // nothing to compare.
    if (!s_.ended || HasFrame()) return;
    atEnd_ = true;
    Enter(s_.end);
    for (std::uint32_t i = 0; i < s_.end.count; ++i) Apply(engine, s_.events[s_.end.first + i]);
}

bool SessionReplay::CheckEnd(eng::Engine& engine, const std::filesystem::path& dataDir,
                             std::string* why) const {
    if (!atEnd_ || !s_.endState) return true;
    if (SessionFile::Hash(BuildStateDump(engine, dataDir)) == *s_.endState) return true;
    long long missed = missedReads_;
    // Enter hasn't counted the current segment's leftovers, so they are added here: 3 readings
    // with 1 served add 2.
    for (std::uint32_t i = cursor_; i < seg_.count; ++i)
        if (s_.events[seg_.first + i].kind == Kind::Clock) ++missed;
    if (why) {
        *why = "replay " + file_.string() + ": the replay ended in another state than the recording";
        if (extraReads_ || missed)
            *why += " (it read the clock " + std::to_string(extraReads_) + " times more and " +
                    std::to_string(missed) + " times less than the recording)";
    }
    return false;
}

void SessionReplay::Apply(eng::Engine& engine, const SessionEvent& e) {
    eng::Input& in = engine.GetInput();
    // Converted for each event with the size of the moment, so in a headless replay a Screen event
    // earlier in the segment already counts.
    const glm::vec2 screen = eng::Canvas::CanvasToScreen(e.pos, engine.ScreenSize());
    switch (e.kind) {
        case Kind::Down:
            in.PushPointerDown(screen);
            break;
        case Kind::Move:
            in.PushPointerMove(screen);
            break;
        case Kind::Up:
            in.PushPointerUp(screen);
            break;
        case Kind::Key:
            in.PushKeyDown(eng::Key(e.a));
            break;
        case Kind::Pause:
            engine.SendPause(e.a != 0);
            break;
        case Kind::Screen:
            if (headless_) engine.SetScreenSize(glm::vec2(float(e.a), float(e.b)));
            break;
        case Kind::Window:
            Keys::WindowX.Set(e.a);
            Keys::WindowY.Set(e.b);
            Keys::WindowWidth.Set(e.w);
            Keys::WindowHeight.Set(e.h);
            break;
        case Kind::Clock:
            break;  // served when the game reads the clock
    }
}

// Unread clock readings of the old segment are counted and left behind, so a read missing in one
// frame can't shift the readings of later frames.
void SessionReplay::Enter(const SessionFile::Segment& seg) {
    for (std::uint32_t i = cursor_; i < seg_.count; ++i)
        if (s_.events[seg_.first + i].kind == Kind::Clock) ++missedReads_;
    seg_ = seg;
    cursor_ = 0;
}

// Moves cursor_ past events that aren't readings. For down, clock, up, clock, the first call
// returns the first reading and leaves cursor_ at 2, the second returns the other and leaves it at
// 4, and a third counts as extra and repeats the last one.
eng::DateTime SessionReplay::NextReading() {
    while (cursor_ < seg_.count && s_.events[seg_.first + cursor_].kind != Kind::Clock) ++cursor_;
    if (cursor_ < seg_.count) {
        // This index runs over the whole file's clocks, unlike the recorder's, which restarts with
        // each line.
        last_ = s_.clocks[size_t(s_.events[seg_.first + cursor_++].a)];
        return *last_;
    }
    // The replay reads the clock more often than the recording did: it has drifted; stay put.
    ++extraReads_;
    if (last_) return *last_;
    // Before any reading was served, the recording's first one stands in; only a recording without
    // readings lets the system's time through.
    if (!s_.clocks.empty()) return s_.clocks.front();
    return eng::DateTime::SystemNow();
}
