#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/SettingsStore.h"

// One thing that happened in a recorded frame, in the order it happened.
struct SessionEvent {
    enum class Kind : std::uint8_t { Down, Move, Up, Key, Pause, Screen, Clock, Window };
    Kind kind = Kind::Clock;
    glm::vec2 pos{0.0f};  // Down, Move, Up: canvas units
    // Key: the eng::Key; Pause: 1 paused, 0 resumed; Screen: width, height;
    // Clock: index into SessionFile::clocks; Window: x, y (size in w, h).
    int a = 0, b = 0;
    int w = 0, h = 0;
};

// A recorded session as plain text, one line per entry, appended as the game
// runs so a crash or a kill leaves every whole frame readable:
//   pocket-bistro-session 1
//   seed N | dev-keys 0|1 | screen W H
//   content "NAME" BYTES HASH              (every assets/*.json)
//   setting int|float|text "KEY" VALUE     (every stored row before the first frame)
//   save none|"TEXT" | save-backup none|"TEXT"
//   boot c DATE ...                        (clock readings before the first frame)
//   f STEP EVENT ...                       (one line per frame)
//   end EVENT ... [state HASH]             (after the last frame)
// Events: d|m|u X Y (pointer down, move, up in canvas units), k KEY, p 0|1
// (pause), s W H (screen size), c YYYY-MM-DDTHH:MM:SS (a clock reading),
// g X Y W H (the window's place, stored at exit). Texts are quoted; a
// backslash, a quote, a space or a control byte inside is written \xNN.
class SessionFile {
  public:
    static constexpr const char* kMagic = "pocket-bistro-session";
    static constexpr int kVersion = 1;
    // About six hours of play; the recorder stops adding frames there.
    static constexpr std::size_t kMaxFileBytes = std::size_t(32) << 20;
    // The frame loop never steps further than this (a stall must not fast-forward timers).
    static constexpr double kMaxStep = 0.1;
    static constexpr int kMaxScreen = 16384;
    static constexpr int kMaxWindowPlace = 1000000;
    static constexpr std::size_t kMaxContentFiles = 4096;
    static constexpr std::size_t kMaxSettings = 100000;
    static constexpr std::size_t kMaxEventsPerLine = 100000;

    struct ContentFile {
        std::string name;
        std::uint64_t bytes = 0;
        std::uint64_t hash = 0;
        bool operator==(const ContentFile&) const = default;
    };
    struct Segment {
        double step = 0.0;  // frames only
        std::uint32_t first = 0, count = 0;
    };

    std::uint64_t seed = 0;
    bool devKeys = false;
    glm::ivec2 screen{1080, 1920};
    std::vector<ContentFile> content;
    std::vector<eng::SettingsStore::Entry> settings;
    std::optional<std::string> save, saveBackup;
    Segment boot;
    std::vector<Segment> frames;
    bool ended = false;  // the end line is there: the session closed normally
    Segment end;
    std::optional<std::uint64_t> endState;
    std::vector<SessionEvent> events;
    std::vector<eng::DateTime> clocks;
    // Non-fatal findings (a cut-off last line, no end line), one line each.
    std::vector<std::string> warnings;

    // False with "line N: why" (or the missing entry) in *error.
    static bool Parse(std::string_view text, SessionFile& out, std::string* error);

    // Writing, shared with the recorder so both sides speak the same format.
    static std::string HeaderText(const SessionFile& header);
    static void AppendEvent(std::string& line, const SessionEvent& e, const eng::DateTime* clock = nullptr);
    static void AppendClock(std::string& line, const eng::DateTime& t);
    static std::string StepText(double step);
    static std::string Quote(std::string_view raw);
    static bool Unquote(std::string_view token, std::string& out);
    static std::string HashText(std::uint64_t h);

    static std::uint64_t Hash(std::string_view bytes);
    // Every *.json directly in the asset folder, by name.
    static bool ListContent(const std::filesystem::path& assetDir, std::vector<ContentFile>& out,
                            std::string* error);
    // Empty when the same; else the names that differ ("levels.json has changed, x.json is new").
    static std::string ContentDifference(const std::vector<ContentFile>& recorded,
                                         const std::vector<ContentFile>& now);
};
