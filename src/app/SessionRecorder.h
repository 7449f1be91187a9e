#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/SessionFile.h"

namespace eng {
class Engine;
}

// Writes a session as it is played (--record): the header once the game has
// started, then a line per frame, each flushed, so a crash or a kill leaves a
// file that replays up to its last whole frame.
class SessionRecorder {
  public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Creates (or empties) the file and starts taking the clock's readings,
    // so start-up's own readings are recorded too. False with a reason.
    bool Open(const std::filesystem::path& file, std::string* error);
    // The header: the seed and content the game runs with, and the stored
    // data as it is now, before the first frame. Call right after start-up.
    void WriteHeader(eng::Engine& engine, std::uint64_t seed, bool devKeys,
                     const std::filesystem::path& assetDir, const std::filesystem::path& dataDir);
    // Before the first frame: watches the engine's input and pauses from now on.
    void Attach(eng::Engine& engine);
    // After each frame, with the step it ran.
    void EndFrame(eng::Engine& engine, double step);
    // Where the window was when the session closed (stored at exit).
    void WindowAtExit(int x, int y, int w, int h);
    // After the quit: what ran since the last frame and a hash of the end state.
    void Finish(eng::Engine& engine, const std::filesystem::path& dataDir);

    // A write that failed (the disk filled up...); the session is then cut short.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

  private:
    void Observe(eng::Engine& engine, SessionEvent e);
    void NoteScreen(eng::Engine& engine);
    // One line of the events since the last: input only on a frame's line (after the last
    // frame it never ran).
    void WriteLine(const std::string& word, bool inputToo, const std::string& tail = {});
    void Write(const std::string& line);
    void Detach();

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    eng::Engine* engine_ = nullptr;
    std::vector<SessionEvent> pending_;  // since the last line
    std::vector<eng::DateTime> clocks_;  // readings of the pending events
    glm::ivec2 screen_{0, 0};
    std::size_t bytes_ = 0;
    bool booted_ = false, full_ = false, finished_ = false;
    std::string error_;
};
