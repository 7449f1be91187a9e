#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {

namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

std::filesystem::path HomeDir() {
    if (auto home = NonEmptyEnv("HOME")) return *home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    // No home at all (stripped-down containers): stay in the working directory.
    return ".";
}

}  // namespace

std::filesystem::path ResolveDataDir(std::optional<std::string> cliDir) {
    if (cliDir && !cliDir->empty()) return *cliDir;
    if (auto dir = NonEmptyEnv("POCKET_BISTRO_DATA")) return *dir;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "pocket-bistro";
    }
    return HomeDir() / ".local" / "share" / "pocket-bistro";
}

bool EnsureDir(const std::filesystem::path& dir, std::string* err) {
    auto fail = [&](const std::filesystem::path& p, int code) {
        if (err) *err = "cannot create directory '" + p.string() + "': " + std::strerror(code);
        return false;
    };
    if (dir.empty()) return fail(dir, ENOENT);

    // Walk up to the first existing ancestor, then create downwards.
    std::vector<std::filesystem::path> missing;
    std::filesystem::path p = dir.lexically_normal();
    if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();  // trailing slash
    while (!p.empty()) {
        struct stat st {};
        if (stat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return fail(p, ENOTDIR);
            break;
        }
        if (errno != ENOENT) return fail(p, errno);
        missing.push_back(p);
        if (!p.has_parent_path() || p.parent_path() == p) break;
        p = p.parent_path();
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return fail(*it, errno);
        // mkdir honours the umask; the data directory must be exactly private.
        if (chmod(it->c_str(), 0700) != 0) return fail(*it, errno);
    }
    return true;
}

}  // namespace eng
