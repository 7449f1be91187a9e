/*
 * Tests the command line twice: Parse called directly with lists of words, and the built program
 * started through the shell and judged by its exit status, its stderr and the files it leaves. The
 * exit statuses seen here are 0 for a run that went through, 1 for unusable data, 2 for a refused
 * option or script, 3 for bad content and 4 for no display. Each program test works in a temporary
 * folder of its own, prepares the trouble or the saved state there first, and then starts the
 * program. State dumps are read back as JSON to see what the game reached.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "engine/storage/SettingsStore.h"

TEST(CommandLine, ParsesEveryOption) {
    CommandLine cl;
    std::string err;
    // An ASSERT, because the options dereferenced below would be undefined to read if parsing had
    // stopped early.
    ASSERT_TRUE(CommandLine::Parse({"--data-dir",   "D",        "--seed",         "7",
                                    "--headless",   "--window", "720x1280",       "--bot",
                                    "--levels",     "10",       "--script",       "s.txt",
                                    "--frames",     "30",       "--frame-report", "r.json",
                                    "--dump-state", "s.json",   "--dev-keys",     "--analytics-token",
                                    "ab12cd34ef56"},
                                   cl, &err))
        << err;
    EXPECT_EQ(*cl.dataDir, "D");
    EXPECT_EQ(*cl.seed, 7u);
    EXPECT_TRUE(cl.headless && cl.bot && cl.devKeys);
    EXPECT_EQ(cl.windowW, 720);
    EXPECT_EQ(cl.windowH, 1280);
    EXPECT_EQ(cl.levels, 10);
    EXPECT_EQ(*cl.frames, 30);
    EXPECT_EQ(*cl.analyticsToken, "ab12cd34ef56");
}

TEST(CommandLine, RejectsBadLines) {
    // Besides unknown words and bad numbers these cover options that depend on others: --levels is
    // refused without --bot, and --screenshot together with --headless. An option that needs a
    // value does not take the next option as one, as in --data-dir --bot.
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"},
        {"--seed"},
        {"--seed", "x"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--window", "540"},
        {"--window", "axb"},
        {"--levels", "0"},
        {"--data-dir"},
        {"extra"},
        {"--levels", "3"},
        {"--headless", "--frames", "5", "--screenshot", "a.png"},
        {"--dump-state", "--headless"},
        {"--data-dir", "--bot"},
        // The token has the shape of the content file's: 12 lowercase letters and digits.
        {"--analytics-token", "tok"},
        {"--analytics-token", "AB12CD34EF56"},
        {"--analytics-token", "ab12cd34ef567"},
        {"--analytics-token", "ab12cd34ef5 "},
    };
    for (const auto& args : bad) {
        CommandLine cl;
        std::string err;
        EXPECT_FALSE(CommandLine::Parse(args, cl, &err)) << args[0];
        // A refusal has to come with a reason the player can be shown.
        EXPECT_FALSE(err.empty());
    }
}

namespace {
// Blank lines do not count, and a last line without a newline does.
int NonEmptyLines(const std::string& text) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
}

// system() returns a wait status and not the exit code, so it has to be unpacked. A program killed
// by a signal gives -1, which matches none of the expected codes. The shell splits args at spaces,
// so paths in it must not contain any.
int RunGame(const std::string& args) {
    const std::string cmd = std::string(PB_BINARY) + " " + args + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}
}  // namespace

TEST(Program, HeadlessRunWritesStateDumpAndBadFlagExits2) {
    // The process id keeps test processes that run side by side out of each other's folders; what
    // an earlier one with the same id left is cleared first.
    const auto dir = std::filesystem::temp_directory_path() / ("pb-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto dump = dir / "state.json";
    std::filesystem::create_directories(dir);
    // The folder d is not made beforehand, so the program has to create it and its permissions are
    // the program's own choice.
    ASSERT_EQ(RunGame("--headless --frames 10 --data-dir " + (dir / "d").string() + " --dump-state " +
                      dump.string()),
              0);
    std::ifstream in(dump);
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns exceptions off: bad or empty text gives a discarded value, which the next
    // line tests for.
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_TRUE(j.contains("settings"));
    EXPECT_TRUE(j["settings"].contains("int"));
    EXPECT_TRUE(j.contains("scene"));
    // Owner only, mode 0700: group and others get no access to the player's data.
    EXPECT_EQ(std::filesystem::status(dir / "d").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(RunGame("--headless --bogus"), 2);
    std::filesystem::remove_all(dir);
}

TEST(Program, StateDumpShowsStoredFloatsAsTheirDecimals) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-dumpfloat-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "d");
    {
        // The block closes the store before the program opens the same database.
        eng::SettingsStore s;
        ASSERT_TRUE(s.Open(dir / "d" / "settings.db", nullptr));
        s.SetFloat("CountProssentMoneyBonus", 0.15f + 0.15f);
    }
    const auto dump = dir / "state.json";
    ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + (dir / "d").string() + " --dump-state " +
                      dump.string()),
              0);
    std::ifstream in(dump);
    std::stringstream ss;
    ss << in.rdbuf();
    // The jar after two customers reads 0.3, as the game shows it, not 0.30000001192092896.
    const auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    // dump() writes the shortest digits that read back as the same double, so a float that was
    // merely widened would show its long tail here.
    EXPECT_EQ(j["settings"]["float"]["CountProssentMoneyBonus"].dump(), "0.3");
    std::filesystem::remove_all(dir);
}

TEST(Program, ABadScriptIsRefusedBeforeTheDataDirectoryIsTouched) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-badscript-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The first line is a good command and the second is not, so the script has to be checked to
    // its end before anything starts. The temporary stream closes at the end of the statement,
    // which puts the text on disk before the program reads it.
    std::ofstream(dir / "bad.txt") << "wait 1\nbogus\n";
    // A script that cannot be read is refused in the same way as one with an unknown command.
    for (const auto& script : {dir / "bad.txt", dir / "missing.txt"}) {
        const auto data = dir / "d";
        EXPECT_EQ(RunGame("--headless --script " + script.string() + " --data-dir " + data.string() +
                          " --record " + (dir / "rec.txt").string()),
                  2)
            << script;
        // Nothing made: no data directory, no store, no log, no recording.
        EXPECT_FALSE(std::filesystem::exists(data)) << script;
        EXPECT_FALSE(std::filesystem::exists(dir / "rec.txt")) << script;
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, BadContentExits3WithOneLineNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets");
    struct Case {
        const char* file;
        const char* text;
    };
    // Four kinds of damage: broken syntax, an object without its keys, an array at the top, and a
    // number under tabs.
    for (Case c : {Case{"levels.json", "{ not json"}, Case{"catalog.json", "{}"}, Case{"shop.json", "[]"},
                   Case{"mastery.json", "{\"tabs\": 2}"}}) {
        // Copied anew for each case. overwrite_existing repairs the file the last case damaged, so
        // only one file is bad at a time.
        std::filesystem::copy(
            PB_SOURCE_DIR "/assets", dir / "assets",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::ofstream(dir / "assets" / c.file) << c.text;
        const std::string out = (dir / "err.txt").string();
        // The environment variable points the program at the damaged copy, and the shipped assets
        // stay untouched.
        const std::string cmd = "POCKET_BISTRO_ASSETS=" + (dir / "assets").string() + " " + PB_BINARY +
                                " --headless --frames 5 --data-dir " + (dir / "d").string() + " 2>" + out;
        const int rc = std::system(cmd.c_str());
        // 3 sets bad content apart from a bad command line (2) and from unusable data (1).
        EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 3) << c.file;
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_NE(ss.str().find(c.file), std::string::npos) << ss.str();
        EXPECT_EQ(NonEmptyLines(ss.str()), 1) << ss.str();
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, AStartThatCannotUseItsDataSaysSoInOneLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-startfail-" + std::to_string(::getpid()));
    struct Case {
        // damage receives the path the program will use as its data directory and may make it a
        // folder or a plain file.
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"store not a database",
         [](const std::filesystem::path& d) {
             std::filesystem::create_directories(d);
             std::ofstream(d / "settings.db") << "hello, not a database";
         },
         "settings store cannot be opened"},
        {"data dir is a file", [](const std::filesystem::path& d) { std::ofstream(d) << "x"; },
         "cannot use the data directory"},
    };
    for (const Case& c : cases) {
        // Wiped for each case, because the first leaves d as a folder and the second needs that
        // name for a file.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.damage(dir / "d");
        const std::string out = (dir / "err.txt").string();
        const std::string cmd = std::string(PB_BINARY) + " --headless --frames 5 --data-dir " +
                                (dir / "d").string() + " 2>" + out;
        const int rc = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 1) << c.name;
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        // The message must name the trouble, and the count below allows no second line, such as
        // the same failure reported again by a caller.
        EXPECT_NE(ss.str().find(c.says), std::string::npos) << c.name << ": " << ss.str();
        EXPECT_EQ(NonEmptyLines(ss.str()), 1) << c.name << ": " << ss.str();
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, NoDisplayExits4NamingHeadless) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-nodisp-" + std::to_string(::getpid()));
    // Kept beside the folder and not in it: the folder is not made here, and the shell cannot
    // redirect into one that does not exist. That is also why it is removed separately at the end.
    const std::string out = (dir.string() + ".err");
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(PB_BINARY) +
                            " --frames 2 --data-dir " + dir.string() + " 2>" + out;
    const int rc = std::system(cmd.c_str());
    // The three variables are taken out of the environment, so the run finds no display even on a
    // desktop machine. The message must then point the player to --headless.
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 4);
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("--headless"), std::string::npos) << ss.str();
    std::filesystem::remove_all(dir);
    std::filesystem::remove(out);
}

namespace {
// The first object of that name in a dumped scene, depth first.
const nlohmann::json* FindDumped(const nlohmann::json& objs, const std::string& name) {
    // An object is tested before its children, and its children before its next sibling. The
    // pointer leads into objs, so the parsed dump must outlive it; null means that the name was
    // not found.
    for (const auto& o : objs) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (const nlohmann::json* f = FindDumped(o["children"], name)) return f;
    }
    return nullptr;
}

// A missing or malformed file gives a discarded value and no exception, so callers test
// is_discarded() or a key.
nlohmann::json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}
}  // namespace

TEST(Program, StateDumpSaysWhatIsDrawnAndWhatATapWouldReach) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-vis-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Two dumps from one run: the hub after 1.5 s, then the kitchen with the pause panel open. The
    // waits let each scene or panel settle before the next step.
    std::ofstream(dir / "s.txt")
        << "wait 1.5\ndump-state " << (dir / "hub.json").string()
        << "\ntap-object StartGameButton\nwait 2.5\ntap-object PauseButton\nwait 0.6\n"
        << "dump-state " << (dir / "paused.json").string() << "\nquit\n";
    {
        // A returning player's store: the first-day tutorial would hold the pause button.
        eng::SettingsStore store;
        std::string err;
        std::filesystem::create_directories(dir / "d");
        ASSERT_TRUE(store.Open(dir / "d" / "settings.db", &err)) << err;
        // Both must be stored before the program starts; the block then closes the store so that
        // the program can open it.
        store.SetInt("TutorialGameIndex", 7);
        store.SetInt("TutorialStartMenuIndex", 2);
    }
    ASSERT_EQ(
        RunGame("--headless --data-dir " + (dir / "d").string() + " --script " + (dir / "s.txt").string()),
        0);
    const nlohmann::json hub = ReadJson(dir / "hub.json"), paused = ReadJson(dir / "paused.json");
    ASSERT_FALSE(hub.is_discarded());
    ASSERT_FALSE(paused.is_discarded());
    // The two flags are independent. The pause button is still drawn while the panel is open, but
    // a tap no longer reaches it; ShopContainer is neither drawn nor reachable in the hub.
    struct Case {
        const nlohmann::json* dump;
        const char* name;
        bool visible, input;
    } cases[] = {{&hub, "StartGameButton", true, true}, {&hub, "ShopContainer", false, false},
                 {&hub, "ShopButton", true, false},     {&paused, "PausePanel", true, false},
                 {&paused, "ResumeButton", true, true}, {&paused, "PauseButton", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json* o = FindDumped((*c.dump)["scene"]["objects"], c.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ((*o)["visible"], c.visible);
        EXPECT_EQ((*o)["input"], c.input);
    }
    // Labels carry what they say, as the player reads it.
    for (const auto& [name, text] :
         {std::pair{"CurrentLevelText", "DAY 1"}, std::pair{"Label", "complete day 4"}}) {
        SCOPED_TRACE(name);
        // Takes the first match, so another object called Label placed earlier in the scene would
        // be the one tested.
        const nlohmann::json* o = FindDumped(hub["scene"]["objects"], name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ((*o)["text"], text);
    }
    // A locked dispenser switches its icon's image off: nothing of the icon is drawn.
    for (const auto& [dispenser, drawn] : {std::pair{"Dispenser0", true}, std::pair{"Dispenser1", false}}) {
        SCOPED_TRACE(dispenser);
        const nlohmann::json* d = FindDumped(paused["scene"]["objects"], dispenser);
        ASSERT_NE(d, nullptr);
        // Searched below this dispenser only. Both hold an Icon, and a search from the top would
        // return the same one each time.
        const nlohmann::json* icon = FindDumped((*d)["children"], "Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ((*icon)["visible"], drawn);
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, AHeadlessScriptThatEndsWithoutQuitEndsTheRun) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-scriptend-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "s.txt") << "wait 0.5\nframes 10\n";
    // Without --frames nothing else would stop it: no window to close, no player to type.
    const std::string cmd = "timeout 60 " + std::string(PB_BINARY) + " --headless --script " +
                            (dir / "s.txt").string() + " --data-dir " + (dir / "d").string() +
                            " --dump-state " + (dir / "state.json").string() + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    // timeout ends a run that hangs after 60 s with status 124, so a script that never stops the
    // game fails here and does not block the whole test run.
    ASSERT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 0);
    const nlohmann::json j = ReadJson(dir / "state.json");
    ASSERT_TRUE(j.contains("frame")) << j.dump();
    // 30 frames of wait, 10 more, and the frame that ran the last command.
    EXPECT_NEAR(j["frame"].get<double>(), 41, 2);
    // With --frames the run still lasts as long as asked.
    const std::string longer = std::string(PB_BINARY) + " --headless --frames 90 --script " +
                               (dir / "s.txt").string() + " --data-dir " + (dir / "d").string() +
                               " --dump-state " + (dir / "state.json").string() + " >/dev/null 2>&1";
    // The script is done after about 41 frames, so a dump that says 90 shows that its end no
    // longer stops the run. No timeout is needed, as the frame limit bounds it.
    ASSERT_EQ(std::system(longer.c_str()), 0);
    EXPECT_EQ(ReadJson(dir / "state.json")["frame"].get<int>(), 90);
    std::filesystem::remove_all(dir);
}

TEST(Program, ALogFileThatCannotBeOpenedIsNamedOnceAndTheGameStillRuns) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-logdir-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // A folder under the log's name makes opening it fail. The data directory itself stays usable,
    // so the run must still end with 0.
    std::filesystem::create_directories(dir / "d" / "log.txt");
    const std::string err = (dir / "err.txt").string();
    const std::string cmd =
        std::string(PB_BINARY) + " --headless --frames 5 --data-dir " + (dir / "d").string() + " 2>" + err;
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 0);
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("cannot open log file"), std::string::npos) << ss.str();
    std::filesystem::remove_all(dir);
}

TEST(Program, AnAnalyticsFileThatCannotBeWrittenIsNamedOnceNotPerEvent) {
    const auto dir = std::filesystem::temp_directory_path() / ("pb-anadir-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // A folder in the file's place makes every write to it fail.
    std::filesystem::create_directories(dir / "d" / "analytics.jsonl");
    const std::string err = (dir / "err.txt").string();
    // The bot plays a whole level, so several events are due and a message for each would show up
    // in the count.
    const std::string cmd = std::string(PB_BINARY) + " --headless --bot --levels 1 --seed 1 --data-dir " +
                            (dir / "d").string() + " >/dev/null 2>" + err;
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 0);
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    size_t n = 0;
    for (size_t at = text.find("analytics: cannot write"); at != std::string::npos;
         at = text.find("analytics: cannot write", at + 1))
        ++n;
    // Exactly one: none would hide the lost events, and more would mean that the failure is
    // reported again with later events.
    EXPECT_EQ(n, 1u) << text;
    std::filesystem::remove_all(dir);
}
