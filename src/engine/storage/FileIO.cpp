#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/util/Log.h"

namespace eng {

namespace {

AtomicWriteStep g_cutoff = AtomicWriteStep::None;

std::string ErrText(const std::string& what, const std::filesystem::path& p, int code) {
    return what + " '" + p.string() + "': " + std::strerror(code);
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes a complete, synced file at `tmp`; returns errno or 0.
int WriteSyncedFile(const std::filesystem::path& tmp, std::string_view data) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int code = 0;
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    return code;
}

void SyncDir(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some filesystems refuse fsync on directories; the rename has happened either way.
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path TempSibling(const std::filesystem::path& path, const char* tag) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + string.
    std::string name(1, '.');
    name.append(path.filename().string()).append(tag).append(std::to_string(static_cast<long>(::getpid())));
    return path.parent_path() / name;
}

// Puts a copy of the current file at the backup path without ever touching
// `path`: a hard link when the filesystem has them, else a synced copy, and
// in both cases published by rename so the backup is never torn either.
bool MakeBackup(const std::filesystem::path& path, std::string* err) {
    const std::filesystem::path bak = BackupPath(path);
    const std::filesystem::path tmp = TempSibling(path, ".bak.tmp-");
    ::unlink(tmp.c_str());
    if (::link(path.c_str(), tmp.c_str()) != 0) {
        auto old = ReadFile(path);
        if (!old) {
            if (err) *err = ErrText("cannot read previous version of", path, errno ? errno : EIO);
            return false;
        }
        if (int code = WriteSyncedFile(tmp, *old)) {
            ::unlink(tmp.c_str());
            if (err) *err = ErrText("cannot write backup of", path, code);
            return false;
        }
    }
    const bool renamed = ::rename(tmp.c_str(), bak.c_str()) == 0;
    const int code = errno;
    // After a write cut off past this step, the backup already is this inode;
    // rename() then succeeds without removing the link, so always clean up.
    ::unlink(tmp.c_str());
    if (!renamed) {
        if (err) *err = ErrText("cannot write backup of", path, code);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, int* error, std::size_t maxBytes) {
    auto fail = [&](int code) -> std::optional<std::string> {
        if (error) *error = code;
        errno = code;
        return std::nullopt;
    };
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno);
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    if (std::uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(EFBIG);
    }
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            int code = errno;
            ::close(fd);
            return fail(code);
        }
        out.append(buf, static_cast<size_t>(n));
        // A file that grows while read is held to the same limit.
        if (out.size() > maxBytes) {
            ::close(fd);
            return fail(EFBIG);
        }
    }
    ::close(fd);
    return out;
}

std::string ReadErrorText(int error) {
    switch (error) {
        case ENOENT:
            return "is missing";
        case EISDIR:
            return "is a directory";
        case EINVAL:
            return "is not a regular file";
        case EFBIG:
            return "is too large";
        default:
            return std::string("cannot be read: ") + std::strerror(error);
    }
}

int RemoveStaleTemps(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    // Built in two steps: GCC 12's -O2 sees a false overlap in "." + string (-Wrestrict).
    std::string base = ".";
    base += path.filename().string();
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        for (const char* tag : {".tmp-", ".bak.tmp-"}) {
            const std::string prefix = base + tag;
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string digits = name.substr(prefix.size());
            if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
            const long pid = std::stol(digits);
            // Ours, or one whose process is gone: kill(pid, 0) fails with ESRCH.
            const bool dead = pid == long(::getpid()) || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
            if (dead && ::unlink(entry.path().c_str()) == 0) ++removed;
        }
    }
    return removed;
}

std::filesystem::path BackupPath(const std::filesystem::path& path) {
    std::filesystem::path bak = path;
    bak += ".bak";
    return bak;
}

std::optional<std::string> ReadBackup(const std::filesystem::path& path) {
    return ReadFile(BackupPath(path));
}

void SetAtomicWriteCutoff(AtomicWriteStep step) {
    g_cutoff = step;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* err,
                     Backup backup) {
    if (!path.has_filename()) {
        if (err) *err = ErrText("cannot write", path, EISDIR);
        return false;
    }
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";

    struct stat st {};
    const bool hadOld = ::stat(path.c_str(), &st) == 0;
    if (hadOld && S_ISDIR(st.st_mode)) {
        if (err) *err = ErrText("cannot write", path, EISDIR);
        return false;
    }

    const std::filesystem::path tmp = TempSibling(path, ".tmp-");
    if (int code = WriteSyncedFile(tmp, data)) {
        ::unlink(tmp.c_str());
        if (err) *err = ErrText("cannot write", path, code);
        return false;
    }
    auto cut = [&] {
        if (err) *err = "write of '" + path.string() + "' cut off (test fault)";
        return false;
    };
    if (g_cutoff == AtomicWriteStep::TempWritten) return cut();

    if (hadOld && backup == Backup::Keep) {
        // The new content matters more than the backup: report and go on.
        std::string bakErr;
        if (!MakeBackup(path, &bakErr)) Log::Warning(bakErr);
    }
    if (g_cutoff == AtomicWriteStep::BackupMade) return cut();

    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(tmp.c_str());
        if (err) *err = ErrText("cannot replace", path, code);
        return false;
    }
    SyncDir(dir);
    return true;
}

}  // namespace eng
