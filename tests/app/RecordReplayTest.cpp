// Recorded sessions played again through the game binary: a replay in a fresh
// data directory ends in the state the recorded run ended in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/StoredKeys.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/SettingsStore.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& p, const std::string& text) {
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before a program is started on it.
    std::ofstream(p, std::ios::binary) << text;
}

// A returning player on day six with coins, low energy and three hours away:
// the offline offer, the energy catch-up and the lab clock all read the time.
void ReturningPlayer(const fs::path& dataDir) {
    fs::create_directories(dataDir);
    std::string err;
    // The store is filled from the test process itself; the game later finds it in its data
    // directory as if an earlier session had left it.
    ASSERT_TRUE(eng::Settings().Open(dataDir / "settings.db", &err)) << err;
    Keys::TutorialGameIndex.Set(7);
    Keys::TutorialStartMenuIndex.Set(2);
    Keys::CurrentLevelMax.Set(5);
    Keys::CurrentLevel.Set(5);
    Keys::Money.Set(3000);
    Keys::Energy.Set(40);
    // Counted back from the real clock, since the recorded run reads that same clock.
    Keys::LastSession.Set((eng::DateTime::Now() - eng::TimeSpan::FromHours(3)).ToString());
    // Closed before the game starts, so that the other process finds the values written and the
    // database free.
    eng::Settings().Close();
}

// Collect the offline coins, play a day (won through the development key),
// take the reward, then buy a plate in the hub's shop.
const char* kDayAndShop = R"(wait 2
tap-object CollectOffline
wait 2
tap-object StartGameButton
wait 4
tap-object Dispenser0
wait 0.5
tap-object Dispenser0
wait 0.5
drag 300 700 700 700 0.2
wait 1
key K
wait 3
tap-object RewardButtonClaim
wait 6
tap-object ShopButton
wait 2
tap-object ShopItem0_1
wait 1
tap-object BuyButton
wait 2
tap-object ExitButton
wait 2
quit
)";

// Shared by recording and replay, so that both runs start alike and leave a state dump to compare.
std::string Flags(const fs::path& dataDir, const fs::path& dump) {
    return "--headless --data-dir " + dataDir.string() + " --dump-state " + dump.string();
}

// Where a recorded run left its files: its directory, the session file and the dump of its final
// state.
struct Recorded {
    fs::path dir, rec, dump;
};

// Records a run of the given flags in a directory of its own.
Recorded Record(const std::string& name, const std::string& flags, bool returning = false) {
    Recorded r{FreshDir(name), {}, {}};
    r.rec = r.dir / "session.rec";
    r.dump = r.dir / "recorded.json";
    // The player's store has to be in place before the program starts, because the recording takes
    // its starting state from it.
    if (returning) ReturningPlayer(r.dir / "data");
    const ProgramResult p =
        RunProgram(r.dir, Flags(r.dir / "data", r.dump) + " --record " + r.rec.string() + " " + flags);
    // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(p.status, 0) << p.err.substr(0, 2000);
    return r;
}

// The text in more follows the replay flag, so a test can add flags such as --frames; env is
// passed on for settings that belong to the environment of the run.
ProgramResult Replay(const fs::path& rec, const fs::path& dataDir, const fs::path& dump,
                     const std::string& more = "", const std::string& env = "") {
    return RunProgram(dataDir.parent_path(), Flags(dataDir, dump) + " --replay " + rec.string() + " " + more,
                      env);
}

nlohmann::json Dump(const fs::path& p) {
    // Parsed without exceptions: a missing or broken dump comes back as a discarded value, which a
    // caller can test for.
    return nlohmann::json::parse(ReadWhole(p), nullptr, false);
}

// An empty text gives no lines, and a last line without a newline still counts. The refusal tests
// use the count to show that the program printed a single line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

}  // namespace

TEST(RecordReplay, ScriptedDayAndPurchaseReplaysToTheSameState) {
    const fs::path dir = FreshDir("rr-script");
    WriteText(dir / "play.txt", kDayAndShop);
    const Recorded r =
        Record("rr-script-run", "--dev-keys --seed 5 --script " + (dir / "play.txt").string(), true);
    const nlohmann::json recorded = Dump(r.dump);
    ASSERT_FALSE(recorded.is_discarded());
    // The session did what it says: offline coins, a won day, a purchase, a save.
    const auto& ints = recorded["settings"]["int"];
    // The player started at 5, so 6 proves that the day was won and not merely opened.
    EXPECT_EQ(ints["CurrentLevelMax"], 6);
    EXPECT_EQ(ints["Plate"], 1) << "the plate bought is the one in use";
    EXPECT_GT(ints["Energy"], 40) << "the energy caught up on the time away";
    EXPECT_TRUE(recorded["save"].is_object());
    EXPECT_EQ(recorded["scene"]["name"], "Hub");
    const std::string text = ReadWhole(r.rec);
    // The newline in front ties the match to the start of a line, so the name inside some other
    // entry does not count.
    EXPECT_NE(text.find("\nsetting text \"LastSession\" "), std::string::npos);
    EXPECT_NE(text.find(" c 20"), std::string::npos) << "no clock reading was recorded";

    // This data directory starts out empty, so the coins, the energy and the last session can come
    // only from the recording.
    const fs::path replayDir = FreshDir("rr-script-replay");
    const ProgramResult p = Replay(r.rec, replayDir / "data", replayDir / "replayed.json");
    ASSERT_EQ(p.status, 0) << p.err.substr(0, 2000);
    // Compared byte for byte, so a difference in any dumped value fails, not just in the ones
    // checked above.
    EXPECT_EQ(ReadWhole(replayDir / "replayed.json"), ReadWhole(r.dump));

    // The replay reads the recorded clock, not the machine's: moved readings end elsewhere, and it says so.
    std::string moved = text;
    // A reading such as 2026-06-01T12:00:00 has 19 characters and so does its replacement, which
    // keeps the rest of the text in place. Searching on from at + 3 steps past the marker just
    // handled.
    for (size_t at = moved.find(" c "); at != std::string::npos; at = moved.find(" c ", at + 3))
        moved.replace(at + 3, 19, "2031-05-06T07:08:09");
    WriteText(dir / "moved.rec", moved);
    const ProgramResult m = Replay(dir / "moved.rec", dir / "moved", dir / "moved.json");
    // Status 1 means that the replay ran to its end but ended differently. The tests below expect
    // 2 for a refused file or directory and 3 for changed content.
    EXPECT_EQ(m.status, 1);
    EXPECT_NE(m.err.find("ended in another state than the recording"), std::string::npos) << m.err;
    EXPECT_EQ(Dump(dir / "moved.json")["settings"]["text"]["LastSession"], "2031-05-06T07:08:09");
}

TEST(RecordReplay, BotRunReplaysToTheSameState) {
    // Recorded from an empty data directory, so the two levels the bot plays account for the 2
    // expected at the end.
    const Recorded r = Record("rr-bot", "--bot --levels 2 --seed 3");
    const fs::path dir = FreshDir("rr-bot-replay");
    const ProgramResult p = Replay(r.rec, dir / "data", dir / "replayed.json");
    ASSERT_EQ(p.status, 0) << p.err.substr(0, 2000);
    EXPECT_EQ(ReadWhole(dir / "replayed.json"), ReadWhole(r.dump));
    EXPECT_EQ(Dump(dir / "replayed.json")["settings"]["int"]["CurrentLevelMax"], 2);
}

TEST(RecordReplay, CutOffRecordingReplaysItsWholeFrames) {
    const Recorded r = Record("rr-cut", "--bot --levels 1 --seed 2");
    const std::vector<std::string> lines = Lines(ReadWhole(r.rec));
    // Keep the header and 200 frames, then half of the next frame's line, as a kill mid-write leaves it.
    std::string cut;
    size_t frames = 0, i = 0;
    // Header lines are copied but not counted. The loop stops just after the 200th frame line, so
    // i already points at the line to be cut in half.
    for (; i < lines.size() && frames < 200; ++i) {
        cut += lines[i] + "\n";
        if (lines[i].rfind("f ", 0) == 0) ++frames;
    }
    ASSERT_EQ(frames, 200u);
    // The recording must go on past frame 200, or there would be no line left to cut.
    ASSERT_LT(i, lines.size());
    cut += lines[i].substr(0, lines[i].size() / 2);
    const fs::path dir = FreshDir("rr-cut-replay");
    WriteText(dir / "cut.rec", cut);

    const ProgramResult p = Replay(dir / "cut.rec", dir / "a", dir / "cut.json");
    ASSERT_EQ(p.status, 0) << p.err.substr(0, 2000);
    EXPECT_NE(p.err.find("is cut off; it is dropped"), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("its 200 whole frames are replayed"), std::string::npos) << p.err;
    // The same as the whole recording stopped after those frames.
    const ProgramResult whole = Replay(r.rec, dir / "b", dir / "whole.json", "--frames 200");
    ASSERT_EQ(whole.status, 0) << whole.err.substr(0, 2000);
    // Exactly 200 shows that the half line was dropped and not played as a shorter frame.
    EXPECT_EQ(Dump(dir / "cut.json")["frame"], 200);
    EXPECT_EQ(ReadWhole(dir / "cut.json"), ReadWhole(dir / "whole.json"));
}

TEST(RecordReplay, KilledRecordingStillReplays) {
    const fs::path dir = FreshDir("rr-kill");
    // A long bot run killed outright after two seconds, as a crash would end it.
    const ProgramResult k = RunProgram(dir,
                                       "--headless --bot --levels 60 --seed 8 --data-dir " +
                                           (dir / "a").string() + " --record " + (dir / "k.rec").string(),
                                       "timeout -s KILL 2 ");
    // A process killed by signal 9 is reported as 128 + 9 = 137. Any other status means that the
    // bot finished or failed first, and the test would say nothing about a killed run.
    ASSERT_EQ(k.status, 128 + 9) << "the run ended before it was killed";
    const ProgramResult p = Replay(dir / "k.rec", dir / "b", dir / "out.json");
    ASSERT_EQ(p.status, 0) << p.err.substr(0, 2000);
    EXPECT_NE(p.err.find("the recording has no end line"), std::string::npos) << p.err;
    // Frames must have reached the disk while the game was running, since a killed process gets no
    // chance to write them at its end.
    EXPECT_GT(Dump(dir / "out.json")["frame"].get<long long>(), 0);
}

TEST(RecordReplay, RefusesAPlayersDataAndOtherContent) {
    const Recorded r = Record("rr-refuse", "--frames 30 --seed 4");

    // A data directory with a player's store or save is never written over.
    for (const char* file : {"settings.db", "SaveJson.json", "SaveJson.json.bak"}) {
        const fs::path dir = FreshDir("rr-refuse-data");
        fs::create_directories(dir / "data");
        WriteText(dir / "data" / file, "the player's");
        const ProgramResult p = Replay(r.rec, dir / "data", dir / "out.json");
        EXPECT_EQ(p.status, 2) << file;
        EXPECT_NE(p.err.find("already holds " + std::string(file)), std::string::npos) << p.err;
        // The refusal must leave the file as it was, down to the byte.
        EXPECT_EQ(ReadWhole(dir / "data" / file), "the player's");
        EXPECT_EQ(Lines(p.err).size(), 1u) << p.err;
    }
    // An empty directory, or one with only a log, is fresh.
    {
        const fs::path dir = FreshDir("rr-refuse-fresh");
        fs::create_directories(dir / "data");
        WriteText(dir / "data" / "log.txt", "old log\n");
        EXPECT_EQ(Replay(r.rec, dir / "data", dir / "out.json").status, 0);
    }
    // Content edited since the recording: named, status 3, nothing written.
    const fs::path dir = FreshDir("rr-refuse-content");
    fs::create_directories(dir / "assets");
    // The assets are copied so that the edit below does not touch the source tree.
    for (const auto& e : fs::directory_iterator(PB_SOURCE_DIR "/assets")) fs::copy(e.path(), dir / "assets");
    // One trailing space leaves the JSON's meaning unchanged, so the refusal shows that the file's
    // content is compared and not its parsed values.
    WriteText(dir / "assets" / "levels.json", ReadWhole(dir / "assets" / "levels.json") + " ");
    const ProgramResult p = Replay(r.rec, dir / "data", dir / "out.json", "",
                                   "POCKET_BISTRO_ASSETS=" + (dir / "assets").string() + " ");
    EXPECT_EQ(p.status, 3);
    EXPECT_NE(p.err.find("the content differs from the recording: levels.json has changed"),
              std::string::npos)
        << p.err;
    // The check has to come before the store is opened, or a refused replay would leave a database
    // behind.
    EXPECT_FALSE(fs::exists(dir / "data" / "settings.db"));
}

TEST(RecordReplay, BadFilesAreRefusedWithTheirLine) {
    const Recorded r = Record("rr-bad", "--frames 5 --seed 6");
    const std::string good = ReadWhole(r.rec);
    // The search finds the newline before the first frame; adding 1 gives the start of the line
    // itself.
    const size_t firstFrame = good.find("\nf ") + 1;
    const int frameLine = int(std::count(good.begin(), good.begin() + long(firstFrame), '\n')) + 1;
    // Swaps the text of the first frame line and keeps its newline and all that follows, so just
    // one line is wrong and the line numbers stay the same.
    auto withFrame = [&](const std::string& line) {
        const size_t end = good.find('\n', firstFrame);
        return good.substr(0, firstFrame) + line + good.substr(end);
    };
    struct Case {
        std::string text, says;
    };
    const std::string at = "line " + std::to_string(frameLine) + ": ";
    // The frame cases try a step that is not a number, too long or negative, coordinates that are
    // huge, infinite or incomplete, a month 13 and a zero width. The later ones break the header:
    // the unclosed save text is on the fifth line, after format, seed, dev-keys and screen. The
    // last adds a frame after a complete recording.
    const std::vector<Case> cases = {
        {withFrame("f nan"), at + "a frame needs its step"},
        {withFrame("f 0.5"), at + "a frame needs its step"},
        {withFrame("f -0.01"), at + "a frame needs its step"},
        {withFrame("f 0.016 d 1e7 5"), at + "'d' needs X Y"},
        {withFrame("f 0.016 m inf 5"), at + "'m' needs X Y"},
        {withFrame("f 0.016 u 5"), at + "'u' needs X Y"},
        {withFrame("f 0.016 k F12"), at + "'k' needs one of"},
        {withFrame("f 0.016 c 2026-13-01T00:00:00"), at + "'c' needs a reading"},
        {withFrame("f 0.016 s 0 100"), at + "'s' needs W H"},
        {withFrame("f 0.016 g 1 2 3 4"), at + "'g' is not an event of a 'f' line"},
        {withFrame("seed 4"), at + "'seed' belongs in the header"},
        {withFrame("jump 3"), at + "unknown entry 'jump'"},
        {"pocket-bistro-session 2\n", "line 1: recording format 2"},
        {"hello\n", "line 1: not a session recording"},
        {"", "not a session recording"},
        {"pocket-bistro-session 1\nseed 1\nboot\n", "the header has no 'dev-keys' line"},
        {"pocket-bistro-session 1\nseed 1\ndev-keys 0\nscreen 1 1\nsave \"unclosed\nsave-backup none\nboot\n",
         "line 5: save needs none or a quoted text"},
        {good + "f 0.016\n", "nothing may follow the end line"},
    };
    const fs::path dir = FreshDir("rr-bad-files");
    for (size_t i = 0; i < cases.size(); ++i) {
        const fs::path file = dir / ("bad" + std::to_string(i) + ".rec");
        WriteText(file, cases[i].text);
        // Each case has a data directory of its own, so a settings.db found there can only come
        // from that case.
        const ProgramResult p = Replay(file, dir / ("d" + std::to_string(i)), dir / "out.json");
        EXPECT_EQ(p.status, 2) << cases[i].says;
        EXPECT_NE(p.err.find(cases[i].says), std::string::npos) << p.err;
        EXPECT_EQ(Lines(p.err).size(), 1u) << p.err;
        EXPECT_FALSE(fs::exists(dir / ("d" + std::to_string(i)) / "settings.db")) << cases[i].says;
    }
    // Far larger than any session: refused before it is read.
    const fs::path huge = dir / "huge.rec";
    WriteText(huge, good);
    // 40u << 20 is 41943040 bytes, above the limit of 32 MB. The file still begins with a good
    // recording, so its size is the reason for the refusal.
    fs::resize_file(huge, 40u << 20);
    const ProgramResult p = Replay(huge, dir / "dh", dir / "out.json");
    EXPECT_EQ(p.status, 2);
    EXPECT_NE(p.err.find("is larger than 32 MB"), std::string::npos) << p.err;
    // A recording that cannot be written stops the game before it starts.
    const ProgramResult w = RunProgram(dir, "--headless --frames 3 --data-dir " + (dir / "dw").string() +
                                                " --record " + (dir / "no-such-dir" / "s.rec").string());
    EXPECT_EQ(w.status, 2);
    EXPECT_NE(w.err.find("cannot write the recording"), std::string::npos) << w.err;
    // A --seed beside the recording must be its own.
    const ProgramResult s = Replay(r.rec, dir / "ds", dir / "out.json", "--seed 7");
    EXPECT_EQ(s.status, 2);
    EXPECT_NE(s.err.find("--seed 7 differs from the recording's seed 6"), std::string::npos) << s.err;
}

TEST(RecordReplay, CommandLineKeepsRecordingAndReplayApart) {
    const std::vector<std::vector<std::string>> bad = {
        {"--record"},
        {"--replay", ""},
        {"--record", "a", "--replay", "b"},
        {"--replay", "a", "--bot"},
        {"--replay", "a", "--script", "s.txt"},
    };
    for (const auto& args : bad) {
        CommandLine cl;
        std::string err;
        // Either stage may refuse: Check runs only if Parse has accepted the arguments, and
        // whichever one refuses has to fill in the message.
        EXPECT_FALSE(CommandLine::Parse(args, cl, &err) && CommandLine::Check(cl, &err)) << args.size();
        EXPECT_FALSE(err.empty());
    }
    CommandLine cl;
    // The bot and the script are allowed beside --record although --replay refuses them: a
    // recording takes input from any source, while a replay brings its own. A null error pointer
    // is accepted when the message is not wanted.
    ASSERT_TRUE(CommandLine::Parse({"--record", "s.rec", "--bot", "--script", "x"}, cl, nullptr) &&
                CommandLine::Check(cl, nullptr));
    EXPECT_EQ(*cl.record, "s.rec");
}
