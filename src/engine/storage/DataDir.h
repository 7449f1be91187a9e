#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// --data-dir, else $POCKET_BISTRO_DATA, else $XDG_DATA_HOME/pocket-bistro,
// else ~/.local/share/pocket-bistro. Empty values count as unset.
std::filesystem::path ResolveDataDir(std::optional<std::string> cliDir);

// Creates the directory and any missing parents with mode 0700. An existing
// directory is accepted as it is.
bool EnsureDir(const std::filesystem::path& dir, std::string* err);

}  // namespace eng
