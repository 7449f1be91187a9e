#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/GameContext.h"

struct BootOptions {
    std::filesystem::path dataDir;
    // Empty: the built-in content folder.
    std::filesystem::path assetDir;
    std::uint64_t seed = 1;
    bool devKeys = false;
    std::optional<std::string> analyticsToken;
    // Appends the log to dataDir/log.txt.
    bool logFile = true;
};

// The one start-up path of the game, for the app and the tests alike: makes
// the data directory, opens the log and the settings store, seeds the random
// generator, loads and checks the content, registers the sounds, and makes the
// engine with the game's scenes registered (none loaded yet). On failure it
// returns null, the exit status in *status (1 run-time trouble, 3 bad content)
// and one line in *error. Destroying the context is the whole shutdown.
std::unique_ptr<GameContext> Bootstrap(const BootOptions& options, int* status, std::string* error);
