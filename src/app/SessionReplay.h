#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/SessionFile.h"

namespace eng {
class Engine;
}

// Plays a recorded session again (--replay): the recorded starting data in a
// fresh data directory, the recorded seed, clock readings, frame steps and
// input, so it ends in the state the recording ended in.
class SessionReplay {
  public:
    SessionReplay() = default;
    ~SessionReplay();
    SessionReplay(const SessionReplay&) = delete;
    SessionReplay& operator=(const SessionReplay&) = delete;

    // Reads and checks the file, and a --seed given beside it. False with the
    // exit status (2) and one line.
    bool Load(const std::filesystem::path& file, std::optional<std::uint64_t> seed, int* status,
              std::string* error);
    const SessionFile& Session() const { return s_; }

    // Refuses a data directory that holds a player's data (status 2) and content
    // that differs from the recorded (status 3); then writes the starting data
    // and serves the recorded clock from here on.
    bool Prepare(const std::filesystem::path& dataDir, const std::filesystem::path& assetDir, int* status,
                 std::string* error);

    // Before the first frame. Headless, the engine takes the recorded screen size.
    void Attach(eng::Engine& engine, bool headless);
    bool HasFrame() const { return next_ < s_.frames.size(); }
    std::size_t FramesPlayed() const { return next_; }
    // Pushes the next frame's input and pauses through the engine's input, as a
    // finger would; returns the step the frame ran with.
    double Feed(eng::Engine& engine);
    // After the last frame, when the recording closed normally: its pauses and
    // the window place it stored at exit. Call before the quit.
    void PlayEnd(eng::Engine& engine);
    // After the quit: false with one line when the state differs from the recorded end.
    bool CheckEnd(eng::Engine& engine, const std::filesystem::path& dataDir, std::string* why) const;

  private:
    void Apply(eng::Engine& engine, const SessionEvent& e);
    void Enter(const SessionFile::Segment& seg);
    eng::DateTime NextReading();

    SessionFile s_;
    std::filesystem::path file_;
    bool headless_ = true;
    bool atEnd_ = false;
    std::size_t next_ = 0;
    // The clock readings of the segment being played.
    SessionFile::Segment seg_;
    std::uint32_t cursor_ = 0;
    std::optional<eng::DateTime> last_;
    long long extraReads_ = 0, missedReads_ = 0;
};
