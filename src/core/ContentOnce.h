#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "core/GameEnv.h"
#include "engine/util/Log.h"

// A content file's data, read from the game's asset folder on first use. Start-up loads every
// file first, so this only reads late in tools and tests; a file that fails ends the game as it
// would at start-up: its one-line reason and exit 3.
template <class T>
const T& ContentOnce(std::unique_ptr<T>& loaded) {
    if (!loaded) {
        std::string err;
        if (!T::Load(GameEnv::AssetDir(), &err)) {
            eng::Log::Error(err);
            std::exit(3);
        }
    }
    return *loaded;
}
