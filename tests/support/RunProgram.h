#pragma once
// Runs the game binary as a player or a script would, in a data directory of
// the test's own; stdout is captured, stderr goes to a file beside it.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct ProgramResult {
    int status = -1;  // exit status, -1 when killed by a signal
    std::string out;  // stdout
    std::string err;  // stderr
};

inline std::string ReadWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `args` follow the binary; `env` (e.g. "A=1 ") comes before it.
inline ProgramResult RunProgram(const std::filesystem::path& workDir, const std::string& args,
                                const std::string& env = "") {
    std::filesystem::create_directories(workDir);
    const std::filesystem::path errFile = workDir / "stderr.txt";
    const std::string cmd = env + std::string(PB_BINARY) + " " + args + " 2>" + errFile.string();
    ProgramResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = ReadWhole(errFile);
    return r;
}

// A fresh directory under /tmp with a unique name (empty path when none can be made).
inline std::filesystem::path FreshTempDir(const std::string& prefix) {
    std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
    const char* dir = ::mkdtemp(tmpl.data());
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// A fresh, empty directory under /tmp named after the test and the process.
inline std::filesystem::path FreshDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pb-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline bool OnPath(const char* tool) {
    const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// The GL driver, D-Bus and SDL keep a few allocations until exit; those are not ours, so leak
// checking is off for a windowed game run (the rest of the sanitizer stays on).
inline std::string GameRunEnv() {
#if defined(__SANITIZE_ADDRESS__)
    return "ASAN_OPTIONS=detect_leaks=0 ";
#else
    return "";
#endif
}
