// The first tutorial as the shipped program shows it: a fresh data directory,
// a script of taps, and the state dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// Searches depth first and also descends into inactive objects, so an active child below an
// inactive parent can still match. The result points into the given JSON, which must outlive it;
// null means no active object has that name.
const nlohmann::json* Find(const nlohmann::json& objs, const std::string& name) {
    for (const auto& o : objs) {
        if (o.value("name", "") == name && o.value("active", false)) return &o;
        if (o.contains("children"))
            if (const nlohmann::json* f = Find(o["children"], name)) return f;
    }
    return nullptr;
}

// Parses with exceptions off: a missing, empty or malformed file comes back as a discarded value,
// which the caller has to check before indexing it.
nlohmann::json Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

}  // namespace

TEST(TutorialProgram, AFreshGameMeetsTheFingerOnItsFirstDay) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-tutorial-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the program starts. Its dump comes before both taps; the one named on the command
    // line shows their outcome.
    std::ofstream(dir / "s.txt")
        << "wait 1.5\ntap-object StartGameButton\nwait 2.5\n"
        << "dump-state " << (dir / "shown.json").string() << "\n"
        << "tap-object PauseButton\nwait 0.6\ntap-object Dispenser0\nwait 0.5\nquit\n";
    const std::string cmd = std::string(PB_BINARY) + " --headless --seed 1 --data-dir " +
                            (dir / "d").string() + " --script " + (dir / "s.txt").string() +
                            " --dump-state " + (dir / "end.json").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const nlohmann::json shown = Read(dir / "shown.json"), end = Read(dir / "end.json");
    ASSERT_FALSE(shown.is_discarded());
    ASSERT_FALSE(end.is_discarded());
    // The index moves on when a tutorial starts, so it is already 1 while the first one still
    // runs.
    EXPECT_EQ(shown["settings"]["int"]["TutorialGameIndex"], 1);
    struct Case {
        const nlohmann::json* dump;
        const char* name;
        bool visible, input;
    } cases[] = {{&shown, "ObjectFinger", true, false},
                 {&shown, "PauseButton", true, false},
                 {&shown, "Dispenser0", true, true},
                 {&end, "PausePanel", false, false},
                 {&end, "ObjectFinger", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Find skips inactive objects, so PausePanel must be active yet invisible to pass: the tap
        // on PauseButton opened nothing.
        const nlohmann::json* o = Find((*c.dump)["scene"]["objects"], c.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ((*o)["visible"], c.visible);
        EXPECT_EQ((*o)["input"], c.input);
    }
    // The dispenser, the one button the step leaves open, took the tap: one energy point spent.
    EXPECT_EQ(end["settings"]["int"]["Energy"], 99);
    // A failed ASSERT returns before this, leaving the dumps on disk.
    std::filesystem::remove_all(dir);
}
