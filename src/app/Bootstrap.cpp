#include "app/Bootstrap.h"

#include "analytics/AnalyticsSettings.h"
#include "core/GameSfx.h"
#include "core/HubContent.h"
#include "core/IconContent.h"
#include "core/RefusalFeedback.h"
#include "core/SettingsController.h"
#include "economy/DataShop.h"
#include "engine/storage/DataDir.h"
#include "engine/util/Log.h"
#include "hub/MasteryContent.h"
#include "hub/VisitorTuning.h"
#include "lab/LabTuning.h"
#include "scenes/GameScenes.h"
#include "tutorial/TutorialContent.h"

std::unique_ptr<GameContext> Bootstrap(const BootOptions& o, int* status, std::string* error) {
    // The one line that says why: on stderr and, once it is open, in the log file.
    auto fail = [&](int code, std::string line) -> std::unique_ptr<GameContext> {
        eng::Log::Error(line);
        if (status) *status = code;
        if (error) *error = std::move(line);
        return nullptr;
    };
    std::string err;
    if (!eng::EnsureDir(o.dataDir, &err)) return fail(1, "cannot use the data directory: " + err);
    // The game runs without its log file, but says so once.
    if (o.logFile && !eng::Log::OpenFile(o.dataDir / "log.txt", &err)) eng::Log::Warning(err);

    auto game = std::make_unique<GameContext>();
    // A new game starts with no refusal on record.
    RefusalFeedback::Reset();
    if (!game->settings.Open(o.dataDir / "settings.db", &err))
        return fail(1, "the settings store cannot be opened: " + err);
    // The player's sound choice holds from the first frame, before any settings panel exists.
    SettingsController::ApplyStored();
    game->rng.Seed(o.seed);
    game->env.dataDir = o.dataDir;
    if (!o.assetDir.empty()) game->env.assetDir = o.assetDir;
    game->env.devKeys = o.devKeys;
    if (o.analyticsToken) game->env.token = *o.analyticsToken;

    if (!GameContent::Load(game->env.assetDir, &err)) return fail(3, err);
    for (const std::string& w : GameContent::Get().Warnings) eng::Log::Warning(w);
    // Read here so bad shop or hub content stops the game (status 3) before any scene.
    (void)DataShop::Content();
    (void)MasteryContent::Content();
    if (!HubContent::Load(game->env.assetDir, &err)) return fail(3, err);
    (void)VisitorTuning::Get();
    if (!LabTuning::Load(game->env.assetDir, &err)) return fail(3, err);
    if (!TutorialContent::Load(game->env.assetDir, &err)) return fail(3, err);
    if (!IconContent::Load(game->env.assetDir, &err)) return fail(3, err);
    if (!AnalyticsSettings::Load(game->env.assetDir, &err)) return fail(3, err);
    GameSfx::Register();  // before a sound backend opens its device

    game->engine = std::make_unique<eng::Engine>();
    eng::Engine& e = *game->engine;
    e.SetUi(&game->ui);
    e.afterInput = [ui = &game->ui](eng::Engine& en) { ui->Process(en); };
    GameScenes::Register(e);
    if (status) *status = 0;
    return game;
}
