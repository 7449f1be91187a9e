#pragma once
#include <filesystem>
#include <string>

namespace eng {
class Engine;
}

// Every stored setting by type, the save file and the current scene as JSON.
std::string BuildStateDump(const eng::Engine& engine, const std::filesystem::path& dataDir);
bool WriteStateDump(const eng::Engine& engine, const std::filesystem::path& dataDir, const std::string& file,
                    std::string* error);
