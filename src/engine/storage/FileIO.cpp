#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            ::close(fd);
            errno = EISDIR;
            return std::nullopt;
        }
        if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int code = errno;
            ::close(fd);
            errno = code;
            return std::nullopt;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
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

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* err) {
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

    if (hadOld) {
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
