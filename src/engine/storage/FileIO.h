#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Largest file read whole unless a caller asks for less.
inline constexpr std::size_t kMaxReadBytes = std::size_t(256) << 20;

// Whole file as bytes; nullopt when it is missing, unreadable, not a regular
// file (a directory, a device, a pipe) or larger than `maxBytes`. `error` then
// gets the reason as an errno value (EISDIR, EINVAL not a regular file, EFBIG too large).
std::optional<std::string> ReadFile(const std::filesystem::path& path, int* error = nullptr,
                                    std::size_t maxBytes = kMaxReadBytes);
// The reason a ReadFile failed, in words ("is missing", "is a directory"...).
std::string ReadErrorText(int error);

enum class Backup { Keep, None };

// Replaces the file so that at every instant either the complete old or the
// complete new content is at `path`; with Backup::Keep the old content is kept
// at BackupPath(path). Durable once it returns true.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* err,
                     Backup backup = Backup::Keep);

// Removes the temporary siblings a WriteFileAtomic of `path` leaves when its
// process dies mid-write, for processes no longer running; returns how many.
int RemoveStaleTemps(const std::filesystem::path& path);

std::filesystem::path BackupPath(const std::filesystem::path& path);
std::optional<std::string> ReadBackup(const std::filesystem::path& path);

// Fault injection for tests: WriteFileAtomic stops right after the given step
// and returns false, leaving the directory as a crash at that point would.
enum class AtomicWriteStep { None, TempWritten, BackupMade };
void SetAtomicWriteCutoff(AtomicWriteStep step);

}  // namespace eng
