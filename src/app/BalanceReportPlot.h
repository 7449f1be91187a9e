#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One chart of the balance report as inline SVG, drawn by hand: days along x,
// a value axis with rounded ticks, bars (side by side, or stacked within a
// group) and lines, a legend and a tooltip per mark. Needs no script or font.
class BalanceReportPlot {
  public:
    using Values = std::vector<std::optional<double>>;  // one per day; empty: no value that day

    BalanceReportPlot(std::string title, std::string unit);

    void SetDays(std::vector<int> days) { days_ = std::move(days); }
    // Bars of one `stack` name pile up; different stacks stand side by side.
    void AddBars(std::string name, Values values, std::string stack = {});
    void AddLine(std::string name, Values values, bool dashed = false);
    // A fixed value range (for counts with a known top, such as stars).
    void SetRange(double low, double high) { fixedRange_ = {low, high}; }
    // Only whole-number ticks (counts).
    void SetWholeTicks() { wholeTicks_ = true; }

    std::string Svg() const;

    // Text made safe for HTML and SVG content and attribute values.
    static std::string Escape(std::string_view text);
    // A number as people read it: digits grouped by thousands, `decimals` places (trailing zeros
    // dropped unless `keepZeros`, for columns that line up).
    static std::string Number(double v, int decimals = 0, bool keepZeros = false);
    // A short axis label: 950, 1.2k, 35k, 1.5M.
    static std::string Short(double v);
    // Rounded tick values covering [low, high], about `target` of them (1, 2 or 5 times a power of ten).
    static std::vector<double> Ticks(double low, double high, int target, bool whole);

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 330;

  private:
    struct Series {
        std::string name;
        Values values;
        bool line = false;
        bool dashed = false;
        std::string stack;
        std::string colour;
    };
    const std::string& NextColour();

    std::string title_;
    std::string unit_;
    std::vector<int> days_;
    std::vector<Series> series_;
    std::optional<std::pair<double, double>> fixedRange_;
    bool wholeTicks_ = false;
};
