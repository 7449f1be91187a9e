#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Whole file as bytes; nullopt when it is missing, unreadable or a directory.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Replaces the file so that at every instant either the complete old or the
// complete new content is at `path`; the old content is kept at
// BackupPath(path). Durable once it returns true.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* err);

std::filesystem::path BackupPath(const std::filesystem::path& path);
std::optional<std::string> ReadBackup(const std::filesystem::path& path);

// Fault injection for tests: WriteFileAtomic stops right after the given step
// and returns false, leaving the directory as a crash at that point would.
enum class AtomicWriteStep { None, TempWritten, BackupMade };
void SetAtomicWriteCutoff(AtomicWriteStep step);

}  // namespace eng
