#pragma once
#include <string>

class BalanceReport;

// The balance report as one self-contained HTML page: a header with the run's
// facts, the plots per won day, and a table of every day.
class BalanceReportPage {
  public:
    static std::string Build(const BalanceReport& report);
    // A span of time as people say it: 42.5 s, 3 min 05 s, 1 h 02 min.
    static std::string Duration(double seconds);
    // How many plots a page holds.
    static constexpr int kPlots = 9;
};
