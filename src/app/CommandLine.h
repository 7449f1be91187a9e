#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    int windowW = 540, windowH = 960;
    bool windowGiven = false;  // --window beats the remembered window
    bool bot = false;
    int levels = 1;
    bool levelsGiven = false;
    std::optional<std::string> script;
    std::optional<long long> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> dumpState;
    bool devKeys = false;
    std::optional<std::string> analyticsToken;
    std::optional<std::string> frameReport;
    std::optional<std::string> report;  // the balance page, written when the bot stops
    std::optional<std::string> record;  // --record FILE
    std::optional<std::string> replay;  // --replay FILE
    bool help = false;

    // Parses argv (without the program name); false with a message on a bad line.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string* error);
    // Options that parse but do not go together; false with one line.
    static bool Check(const CommandLine& cl, std::string* error);
    static const char* Usage();
};
