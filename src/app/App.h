#pragma once
#include <string>
#include <vector>

#include "app/CommandLine.h"

// Start-up, the frame loop and shut-down of the game program.
class App {
  public:
    // Exit status: 0 done, 1 failure while running, 2 bad command line,
    // 3 bad content, 4 no display.
    static int Main(const std::vector<std::string>& args);
    static int Run(const CommandLine& cl);

  private:
    // At exit: one clear message per store whose latest state is not on disk; false when any.
    static bool ReportUnsaved();
};
