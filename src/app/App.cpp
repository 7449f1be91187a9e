/*
 * Turns a command line into one run of the game: argument checks, an optional script, recording or
 * replay, game start-up, the frame loop, then the reports and the exit status. Whatever can refuse
 * the run does so before the first scene loads and returns at once, while later troubles set the
 * status to 1 and let the remaining reports be written. In the loop input is gathered first, then
 * the engine advances one step, then the result is drawn, recorded and measured. After the loop
 * the order counts too: window place, quit notice, recording or replay check, state dump, last
 * flush, balance report.
 */
#include "app/App.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Autoplayer.h"
#include "app/BalanceReport.h"
#include "app/Bootstrap.h"
#include "app/FramePacer.h"
#include "app/FrameReport.h"
#include "app/ScriptRunner.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplay.h"
#include "app/StateDump.h"
#include "core/GameContent.h"
#include "core/GameEnv.h"
#include "core/IconContent.h"
#include "core/StoredKeys.h"
#include "economy/JsonController.h"
#include "engine/Engine.h"
#include "engine/input/UiEventSystem.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "render/RenderBackend.h"
#include "scenes/GameScenes.h"

int App::Main(const std::vector<std::string>& args) {
    CommandLine cl;
    std::string err;
    if (!CommandLine::Parse(args, cl, &err)) {
        std::cerr << "pocket-bistro: " << err << "\n" << CommandLine::Usage();
        return 2;
    }
    // Answered before Check, so --help prints the usage even next to options that Check would
    // refuse; only a line that Parse rejects ends earlier, with status 2.
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!CommandLine::Check(cl, &err)) {
        std::cerr << "pocket-bistro: " << err << "\n";
        return 2;
    }
    return Run(cl);
}

int App::Run(const CommandLine& cl) {
    using Clock = std::chrono::steady_clock;
    // The zero point for the first-frame time, the frame report's start times and the run length
    // given to the balance report, so start-up work counts in all three.
    const auto started = Clock::now();
    std::string err;

    // A bad script is a bad command line: refused before the data directory is made or touched.
    std::unique_ptr<ScriptRunner> script;
    if (cl.script) {
        int why = 0;
        // The size cap makes an oversized script fail with EFBIG in why, which gets its own
        // wording below; other read errors are worded by ReadErrorText.
        auto text = eng::ReadFile(*cl.script, &why, ScriptCommand::kMaxFileBytes);
        std::vector<ScriptCommand> cmds;
        if (!text) {
            std::cerr << "pocket-bistro: script " << *cl.script << " "
                      << (why == EFBIG ? "is larger than 1 MB" : eng::ReadErrorText(why)) << "\n";
            return 2;
        }
        if (!ParseScript(*text, cmds, &err)) {
            std::cerr << "pocket-bistro: " << *cl.script << ": " << err << "\n";
            return 2;
        }
        script = std::make_unique<ScriptRunner>(std::move(cmds));
    }

    BootOptions boot;
    boot.dataDir = eng::ResolveDataDir(cl.dataDir);
    // An installed game may keep its content elsewhere than the source tree.
    if (const char* assets = std::getenv("POCKET_BISTRO_ASSETS"); assets && *assets) boot.assetDir = assets;
    // Without a seed on the command line the clock's tick count is used, so each run differs. A
    // replay puts its recorded seed in place of either further down.
    boot.seed = cl.seed ? *cl.seed : std::uint64_t(Clock::now().time_since_epoch().count());
    boot.devKeys = cl.devKeys;
    boot.analyticsToken = cl.analyticsToken;
    // Made before the game so they outlive it: its shutdown still reads the clock.
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<SessionReplay> replay;
    // Falls back to PB_ASSET_DIR when boot has no directory set, so the replay and the recorder
    // are handed the place the content comes from rather than an empty path.
    const std::filesystem::path assetDir =
        boot.assetDir.empty() ? std::filesystem::path(PB_ASSET_DIR) : boot.assetDir;
    // Has to run before Bootstrap: the recorded seed and developer-key setting replace those in
    // boot, and Prepare gets the data directory before the game starts on it. Here why is an exit
    // status, returned as it is, unlike in the script block above, where it holds an errno value.
    if (cl.replay) {
        replay = std::make_unique<SessionReplay>();
        int why = 0;
        if (!replay->Load(*cl.replay, cl.seed, &why, &err) ||
            !replay->Prepare(boot.dataDir, assetDir, &why, &err)) {
            std::cerr << "pocket-bistro: " << err << "\n";
            return why;
        }
        boot.seed = replay->Session().seed;
        boot.devKeys = replay->Session().devKeys;
    }
    // Opened before the game boots, so a recording file that cannot be opened ends the run with
    // status 2 at once. The header waits until after Bootstrap because it needs the engine.
    if (cl.record) {
        recorder = std::make_unique<SessionRecorder>();
        if (!recorder->Open(*cl.record, &err)) {
            std::cerr << "pocket-bistro: " << err << "\n";
            return 2;
        }
    }
    int bootStatus = 0;
    // Declared first so it goes last: the engine's scenes go down while the window still lives.
    std::unique_ptr<rnd::Backend> backend;
    // Locals go down in reverse order, so the game is destroyed first, then the backend, then the
    // replay and the recorder. Moving one of these declarations changes what can still be used
    // while the game shuts down.
    std::unique_ptr<GameContext> game = Bootstrap(boot, &bootStatus, &err);
    if (!game) return bootStatus;  // its one line is already out
    const std::filesystem::path& dataDir = boot.dataDir;
    if (recorder) recorder->WriteHeader(*game->engine, boot.seed, boot.devKeys, assetDir, dataDir);

    // Bake the item icons into the atlas up front so play never waits on them.
    {
        for (const IconContent::Drawn& d : IconContent::Content().Icons)
            rnd::DrawIcon(IconContent::SpriteId(d), d.Drawing);
        // Gathers the icon ids of the catalog and labels each with the name at the same index.
        // Names may be shorter than Icons: with three icons and two names the third is still
        // preloaded but gets no label.
        std::vector<std::string> ids;
        const ScriptebleObjectCellInfo& cat = GameContent::Get().GetCatalog();
        for (const Info& row : cat.GetAllInfo())
            for (size_t i = 0; i < row.Icons.size(); ++i) {
                ids.push_back(row.Icons[i].id);
                if (i < row.Names.size()) rnd::LabelIcon(row.Icons[i].id, row.Names[i]);
            }
        for (const SaltInfo& row : cat.GetSaltInfo())
            for (const eng::Sprite& sp : row.Icons) ids.push_back(sp.id);
        rnd::PreloadIcons(std::move(ids));
    }

    rnd::WindowOptions window{cl.windowW, cl.windowH};
    // The stored size counts only when none was given on the command line and both width and
    // height are stored. placed is true only if x and y are both stored too, so half a position is
    // not taken for a whole one.
    if (!cl.windowGiven && Keys::WindowWidth.Has() && Keys::WindowHeight.Has()) {
        window.width = Keys::WindowWidth.Get();
        window.height = Keys::WindowHeight.Get();
        window.placed = Keys::WindowX.Has() && Keys::WindowY.Has();
        window.x = Keys::WindowX.Get();
        window.y = Keys::WindowY.Get();
    }
    backend = cl.headless ? rnd::CreateNullBackend() : rnd::CreateGlesBackend(window);
    eng::Engine& engine = *game->engine;
    if (!backend->Init(&err)) {
        std::cerr << "pocket-bistro: " << err << " (run with --headless to play without a window)\n";
        return 4;
    }
    // Attached before the first scene loads, so the replay is in place from the first frame. Live
    // input is switched off because a real click among the recorded events would lead the run away
    // from its recording.
    if (replay) {
        replay->Attach(engine, backend->Headless());
        backend->SetLiveInput(false);
    }

    engine.LoadSceneNow(GameScenes::kLoading);

    // Shared by the script's hook and the --screenshot option. A failure is logged and comes back
    // as false, and the caller decides what it means for the exit status.
    auto screenshot = [&](const std::string& file) {
        std::string e;
        if (backend->Headless()) {
            eng::Log::Error("screenshot needs a window: " + file);
            return false;
        }
        if (!backend->Screenshot(file, &e)) {
            eng::Log::Error("screenshot failed: " + e);
            return false;
        }
        return true;
    };
    auto dump = [&](const std::string& file) {
        std::string e;
        if (!WriteStateDump(engine, dataDir, file, &e)) {
            eng::Log::Error("dump-state failed: " + e);
            return false;
        }
        return true;
    };
    if (script) {
        script->onScreenshot = screenshot;
        script->onDumpState = dump;
    }

    std::unique_ptr<Autoplayer> bot;
    if (cl.bot) bot = std::make_unique<Autoplayer>(cl.levels);
    std::unique_ptr<BalanceReport> balance;
    // The report is fed by the bot's day lines, so without a bot none is made. The callback holds
    // a reference to the local balance pointer and may be called only while this function runs.
    if (bot && cl.report) {
        balance = std::make_unique<BalanceReport>(
            BalanceReport::Run{boot.seed, cl.levels, BalanceReport::ContentHash(GameEnv::AssetDir()),
                               BalanceReport::LocalTimeNow(), backend->Headless()});
        bot->onDayLine = [&balance](const Autoplayer::DayLine& l) { balance->OnDayLine(l); };
    }
    std::string stuck;

    int status = 0;
    long long frame = 0;
    // A window is held to the stored frame rate; headless runs flat out on fixed steps.
    FramePacer pacer;
    // Sets the pacer and the backend together so both work to the same rate. The test on frame
    // lets the first call through even if the pacer already holds that rate, because the backend
    // has not been told yet.
    auto applyRate = [&] {
        const int rate = FramePacer::SnapRate(Keys::FrameRate.Get());
        if (rate == pacer.Rate() && frame > 0) return;
        pacer.SetRate(rate);
        backend->SetFrameRate(rate);
    };
    std::unique_ptr<FrameReport> report;
    if (cl.frameReport) report = std::make_unique<FrameReport>();
    bool firstFrameLogged = false;
    double firstFrameSeconds = 0.0;
    // PB_UNCAPPED=1 runs a window flat out, to measure what a frame costs.
    const bool uncapped = std::getenv("PB_UNCAPPED") != nullptr;
    if (!backend->Headless() && !uncapped) applyRate();
    auto last = Clock::now();
    auto previousStart = last;
    if (recorder) recorder->Attach(engine);
    // The order inside a turn matters: polled events, script and bot put their input in before
    // engine.Frame, so it is there for the same step. The balance report looks at the state after
    // that step, and the recorder closes the frame with the dt that was really used.
    for (;;) {
        const auto frameStart = Clock::now();
        backend->PollEvents(engine);
        if (engine.QuitRequested()) break;
        if (replay && !replay->HasFrame()) break;
        if (script) {
            script->Step(engine);
            if (script->QuitRequested()) break;
        }
        if (bot) {
            bot->Step(engine);
            std::string why;
            if (bot->Done()) break;
            if (bot->Stuck(&why)) {
                std::cerr << "pocket-bistro: the autoplayer is stuck: " << why << "\n";
                stuck = why;
                status = 1;
                break;
            }
        }
        // Headless runs take fixed steps, so 60 frames make one second of game time however fast
        // they run. A window uses the measured time since the last turn: 16 ms gives 0.016, while
        // a stall of 2 s is cut to 0.1. A replay overrides both with the step that Feed returns.
        double dt = 1.0 / 60.0;
        if (!backend->Headless()) {
            const auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (dt > 0.1) dt = 0.1;  // a stall must not fast-forward timers
        }
        if (replay) dt = replay->Feed(engine);
        engine.Frame(dt);
        if (balance) balance->Observe(engine, *bot);
        eng::Settings().RetryPending();
        backend->Render(engine);
        if (recorder) recorder->EndFrame(engine, dt);
        const rnd::Backend::FrameResult drew = backend->LastFrame();
        ++frame;
        // A window may pass some turns without drawing, so the time is taken at the first one that
        // drew; headless, the first turn counts.
        if (!firstFrameLogged && (drew.drawn || backend->Headless())) {
            firstFrameLogged = true;
            firstFrameSeconds = std::chrono::duration<double>(Clock::now() - started).count();
            char buf[96];
            std::snprintf(buf, sizeof buf, "first frame drawn after %.3f s", firstFrameSeconds);
            eng::Log::Debug(buf);
        }
        if (report) {
            const auto end = Clock::now();
            FrameReport::Frame f;
            // work runs from the start of this turn to here, before pacer.EndFrame; interval runs
            // from the previous turn's start to this one's. Turns that start 16.7 ms apart with 5
            // ms of work each show 16.7 and 5.
            f.start = std::chrono::duration<double>(frameStart - started).count();
            f.work = std::chrono::duration<double>(end - frameStart).count();
            f.interval = std::chrono::duration<double>(frameStart - previousStart).count();
            f.cpu = FrameReport::ProcessCpuSeconds();
            f.maxRssMb = FrameReport::MaxRssMb();
            f.drawn = drew.drawn;
            f.scene = engine.ActiveScene() ? engine.ActiveScene()->BuildIndex() : -1;
            report->Add(f);
        }
        previousStart = frameStart;
        if (engine.QuitRequested()) break;
        // frame was raised above, so --frames 1 ends the run after one full turn.
        if (cl.frames && frame >= *cl.frames) break;
        // Headless, nothing but the script drives the game: its end is the run's end.
        if (script && script->Finished() && backend->Headless() && !bot && !cl.frames) break;
        if (!backend->Headless() && !uncapped) {
            if (frame % 30 == 0) applyRate();  // the setting may change while playing
            // Time spent in the buffer swap is taken out, so the pacer sees the work alone: a turn
            // of 16 ms with 10 ms in the swap counts as 6 ms busy.
            const double busy =
                std::chrono::duration<double>(Clock::now() - frameStart).count() - drew.swapSeconds;
            pacer.EndFrame(drew.presented, busy);
        }
    }

    if (balance) {
        // The first matching reason wins, so a stuck bot is named even if the quit flag is set as
        // well. An empty text means that the bot finished its levels.
        std::string why = !stuck.empty()           ? stuck
                          : bot->Done()            ? ""
                          : engine.QuitRequested() ? "the game was closed"
                          : cl.frames && frame >= *cl.frames
                              ? "the --frames limit of " + std::to_string(*cl.frames) + " frames was reached"
                          : script && script->QuitRequested() ? "the script quit"
                                                              : "the run ended";
        balance->Finish(engine, std::move(why),
                        std::chrono::duration<double>(Clock::now() - started).count());
    }
    if (report) {
        FrameReport::Setup setup;
        setup.windowW = cl.windowW;
        setup.windowH = cl.windowH;
        setup.headless = backend->Headless();
        setup.frameRate = pacer.Rate();
        setup.pacing = backend->Headless()                                ? "none"
                       : pacer.CurrentMode() == FramePacer::Mode::Vsync   ? "vsync"
                       : pacer.CurrentMode() == FramePacer::Mode::Limiter ? "limiter"
                                                                          : "probe";
        setup.vsyncInterval = pacer.VsyncInterval();
        setup.startup = firstFrameSeconds;
        std::string e;
        if (!report->Write(*cl.frameReport, setup, &e)) {
            std::cerr << "pocket-bistro: cannot write the frame report: " << e << "\n";
            status = 1;
        }
    }
    if (script && !script->Error().empty()) {
        std::cerr << "pocket-bistro: " << script->Error() << "\n";
        status = 1;
    }
    // Taken before the quit notice goes out. Without a window it fails, which makes the exit
    // status 1.
    if (cl.screenshot && !screenshot(*cl.screenshot)) status = 1;
    // A replay stores the recorded window's place, not its own.
    if (replay) replay->PlayEnd(engine);
    // Stored before the last flush in ReportUnsaved, so the window's place goes to disk with the
    // other settings. The recorder is given the same four numbers.
    if (rnd::WindowGeometry g; !replay && backend->GetWindowGeometry(g)) {
        Keys::WindowX.Set(g.x);
        Keys::WindowY.Set(g.y);
        Keys::WindowWidth.Set(g.width);
        Keys::WindowHeight.Set(g.height);
        if (recorder) recorder->WindowAtExit(g.x, g.y, g.width, g.height);
    }
    // The window close already sent the quit notification.
    if (!engine.QuitRequested()) engine.SendQuit();
    // Finished after the quit notice, so what the game changes on quitting is already done when
    // the recording is closed.
    if (recorder) {
        recorder->Finish(engine, dataDir);
        if (recorder->Failed()) {
            std::cerr << "pocket-bistro: " << recorder->Error() << "\n";
            status = 1;
        }
    }
    if (replay) {
        std::string why;
        // The end state is compared only when the recorded frames are used up. A replay stopped
        // early, for example by --frames, reports how far it got and leaves the status alone.
        if (replay->HasFrame())
            std::cerr << "pocket-bistro: the replay stopped after " << replay->FramesPlayed() << " of "
                      << replay->Session().frames.size() << " frames\n";
        else if (!replay->CheckEnd(engine, dataDir, &why)) {
            std::cerr << "pocket-bistro: " << why << "\n";
            status = 1;
        }
    }
    // Written after the quit notice, so the dump shows the state the game leaves behind, not that
    // of the last drawn frame.
    if (cl.dumpState && !dump(*cl.dumpState)) status = 1;
    // Runs before the balance report is written, so a failed save can still be listed in it as a
    // problem.
    if (!ReportUnsaved()) {
        status = 1;
        if (balance) balance->AddProblem("settings or the save file could not be written at exit");
    }
    if (balance) {
        if (script && !script->Error().empty()) balance->AddProblem(script->Error());
        std::string e;
        if (!balance->Write(*cl.report, &e)) {
            std::cerr << "pocket-bistro: cannot write the balance report " << *cl.report << ": " << e << "\n";
            status = 1;
        }
    }
    return status;
}

// Looks at both stores even if the first fails, so each gets its own message in the log and on
// stderr. The save file is only asked about its last write, not written again; with no
// JsonController there is nothing to report for it.
bool App::ReportUnsaved() {
    bool saved = true;
    // The last chance for writes a lock or a full disk held back; a short wait is fine at exit.
    if (!eng::Settings().Flush(3000)) {
        const std::string msg = std::to_string(eng::Settings().PendingCount()) +
                                " settings could not be saved to '" + eng::Settings().Path().string() +
                                "': " + eng::Settings().LastWriteError();
        eng::Log::Error(msg);
        std::cerr << "pocket-bistro: " << msg << "\n";
        saved = false;
    }
    if (JsonController* jc = JsonController::Instance(); jc && jc->LastWriteFailed()) {
        const std::string msg = "the save file could not be written: " + jc->LastWriteError();
        eng::Log::Error(msg);
        std::cerr << "pocket-bistro: " << msg << "\n";
        saved = false;
    }
    // Comes last, so that repeats counted during the checks above are included.
    eng::Log::FlushRepeats();
    return saved;
}
