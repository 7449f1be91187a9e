#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameEnv.h"
#include "engine/storage/FileIO.h"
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

// Reads a content file and hands its text to T::Parse under the name `shown` in its errors.
template <class T>
bool LoadContentFile(const std::filesystem::path& path, const std::string& shown, T& out, std::string* err) {
    auto text = eng::ReadFile(path);
    if (!text) {
        if (err) *err = path.string() + ": cannot be read";
        return false;
    }
    return T::Parse(*text, shown, out, err);
}

// Loads `path` into `loaded` once per process; a failure leaves it empty.
template <class T>
bool LoadContentOnce(std::unique_ptr<T>& loaded, const std::filesystem::path& path, std::string* err) {
    if (loaded) return true;
    auto t = std::make_unique<T>();
    if (!T::LoadFile(path, *t, err)) return false;
    loaded = std::move(t);
    return true;
}
