/*
 * Turns a title, a unit, day numbers and series of values into one SVG chart, built up as a
 * string. The setters and Add methods just store data, and all layout happens in Svg, so Svg can
 * be called once the days and series are in. Svg places the legend first, since its height decides
 * where the plot begins, then finds the value range, gets ticks, and draws the grid, bars and
 * lines on top of each other in that order. Values are matched to days by index. Text from outside
 * goes through Escape, and coordinates go through Px.
 */
#include "app/BalanceReportPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Colours that stay apart for colour-blind readers and in grey print.
const std::vector<std::string> kPalette = {"#0072B2", "#E69F00", "#009E73", "#D55E00",
                                           "#CC79A7", "#56B4E9", "#8C6D1F", "#666666"};

// Margins around the plot in SVG units. The left one holds the tick labels and the turned unit
// text, the bottom one the day numbers and the word "Day".
constexpr double kLeft = 66, kRight = 18, kBottom = 48;
constexpr double kFont = 12, kTitleFont = 16;

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// One decimal is enough for a coordinate and keeps the page small: 93.84 becomes "93.8".
std::string Px(double v) {
    return Fixed(std::round(v * 10) / 10, 1);
}

// A missing value and a NaN or infinity are treated alike, as no value that day. Callers test this
// before they dereference.
bool Finite(const std::optional<double>& v) {
    return v && std::isfinite(*v);
}

// Rough width of a label at the chart's font: enough to lay out the legend.
double TextWidth(const std::string& s, double size) {
    double w = 0;
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes. At size 12 each
    // character counts 6.48, so a six-letter name is taken as about 39 wide.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) w += size * 0.54;
    return w;
}

// Bytes that are not UTF-8 would make the whole page unreadable.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
    // continuation byte standing alone matches no case and gives 0, which tells Escape to replace
    // it.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The length check has to come before the loop below, which reads up to n - 1 bytes past i.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

BalanceReportPlot::BalanceReportPlot(std::string title, std::string unit)
    : title_(std::move(title)), unit_(std::move(unit)) {}

// The colour follows from how many series are already stored, so it must be asked for before the
// new one is pushed. The ninth series starts again with the first colour.
const std::string& BalanceReportPlot::NextColour() {
    return kPalette[series_.size() % kPalette.size()];
}

// Without a stack name the series' own name serves as one, giving it its own column. The name is
// copied rather than moved into the first field because it may be needed again for that.
void BalanceReportPlot::AddBars(std::string name, Values values, std::string stack) {
    Series s{name, std::move(values), false, false, stack.empty() ? name : std::move(stack), NextColour()};
    series_.push_back(std::move(s));
}

void BalanceReportPlot::AddLine(std::string name, Values values, bool dashed) {
    Series s{std::move(name), std::move(values), true, dashed, {}, NextColour()};
    series_.push_back(std::move(s));
}

std::string BalanceReportPlot::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8Length(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // the replacement character
            // Step over one byte only, so that good text right after a broken sequence is still
            // kept.
            ++i;
            continue;
        }
        const char c = text[i];
        if (n == 1) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\'':
                    out += "&#39;";
                    break;
                case '\t':
                case '\n':
                    out += c;
                    break;
                default:
                    // Control characters are not allowed in the page at all.
                    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
                        out += c;
                    else
                        out += ' ';
            }
        } else {
            // A checked multi-byte character is copied whole; none of its bytes can be a markup
            // character.
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

// Formats with Fixed, then works on sign, whole digits and fraction separately. For 1234.5 with
// two decimals the result is "1,234.5", or "1,234.50" with keepZeros.
std::string BalanceReportPlot::Number(double v, int decimals, bool keepZeros) {
    if (!std::isfinite(v)) return "–";
    std::string s = Fixed(v, std::max(0, decimals));
    // The sign comes off first so that the grouping below counts digits only; otherwise -123 would
    // get a comma after the minus.
    bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    std::string frac;
    if (const size_t dot = s.find('.'); dot != std::string::npos) {
        // The fraction keeps its dot, so trimming ".00" removes the dot as well and leaves no
        // "12." behind.
        frac = s.substr(dot);
        s.erase(dot);
        while (!keepZeros && !frac.empty() && (frac.back() == '0' || frac.back() == '.')) frac.pop_back();
    }
    std::string grouped;
    for (size_t i = 0; i < s.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (i > 0 && (s.size() - i) % 3 == 0) grouped += ',';
        grouped += s[i];
    }
    if (grouped == "0" && frac.find_first_not_of(".0") == std::string::npos) negative = false;  // no "-0"
    return (negative ? "-" : "") + grouped + frac;
}

std::string BalanceReportPlot::Short(double v) {
    const double a = std::fabs(v);
    struct Unit {
        double size;
        const char* suffix;
    };
    // Largest unit first, as the first that fits wins. 1234 gives "1.2k", while 150000 is 150
    // thousands, past the limit of 100 for a decimal, and gives "150k".
    for (const Unit u : {Unit{1e9, "B"}, Unit{1e6, "M"}, Unit{1e3, "k"}})
        if (a >= u.size) return Number(v / u.size, a / u.size < 100 ? 1 : 0) + u.suffix;
    return Number(v, a < 10 ? 2 : a < 100 ? 1 : 0);
}

// Picks a step of 1, 2, 5 or 10 times a power of ten, then widens both ends to multiples of it.
// For 0 to 87 with target 5, raw is 17.4, mag 10 and norm 1.74, so the step is 20 and the ticks
// run from 0 to 100.
std::vector<double> BalanceReportPlot::Ticks(double low, double high, int target, bool whole) {
    if (!std::isfinite(low) || !std::isfinite(high)) low = 0, high = 1;
    if (high < low) std::swap(low, high);
    // A flat range, such as a chart of zeros, would give a step of zero and a logarithm of zero.
    // It becomes one unit high instead.
    if (high - low < 1e-9) high = low + 1;
    const double raw = (high - low) / std::max(1, target);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * mag;
    // Steps from 1 up are whole numbers already, so only the smaller ones need raising: 0 to 2
    // would otherwise step by 0.5.
    if (whole && step < 1) step = 1;
    // The small tolerance stops rounding error from adding an extra tick when an end already lies
    // on one.
    const double first = std::floor(low / step + 1e-9);
    const double last = std::ceil(high / step - 1e-9);
    std::vector<double> out;
    for (double k = first; k <= last && out.size() < 200; ++k) {
        // Multiplying each time, rather than adding the step up, keeps rounding errors from piling
        // up along the axis.
        double t = k * step;
        // Svg compares ticks with exactly 0 to draw the zero line darker.
        if (std::fabs(t) < step * 1e-9) t = 0;
        out.push_back(t);
    }
    return out;
}

std::string BalanceReportPlot::Svg() const {
    const double W = kWidth, H = kHeight;
    std::string o;
    o += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
         std::to_string(kHeight) + "\" role=\"img\" font-family=\"sans-serif\" font-size=\"" + Px(kFont) +
         "\">";
    o += "<title>" + Escape(title_) + "</title>";
    o += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>";
    o += "<text x=\"" + Px(kLeft) + "\" y=\"22\" font-size=\"" + Px(kTitleFont) +
         "\" font-weight=\"bold\" fill=\"#222222\">" + Escape(title_) + "</text>";

    // Legend, wrapped to as many rows as it needs.
    double lx = kLeft, ly = 42;
    for (const Series& s : series_) {
        const double w = 18 + TextWidth(s.name, kFont) + 14;
        // An entry that would pass the right margin starts a new row, unless it is already first
        // in its row; a very long name then runs over instead of leaving an empty row.
        if (lx + w > W - kRight && lx > kLeft) {
            lx = kLeft;
            ly += 18;
        }
        o += "<g>";
        if (s.line) {
            o += "<line x1=\"" + Px(lx) + "\" y1=\"" + Px(ly - 4) + "\" x2=\"" + Px(lx + 14) + "\" y2=\"" +
                 Px(ly - 4) + "\" stroke=\"" + s.colour + "\" stroke-width=\"2.5\"" +
                 (s.dashed ? " stroke-dasharray=\"5 3\"" : "") + "/>";
        } else {
            o += "<rect x=\"" + Px(lx) + "\" y=\"" + Px(ly - 10) + "\" width=\"12\" height=\"12\" fill=\"" +
                 s.colour + "\"/>";
        }
        o += "<text x=\"" + Px(lx + 18) + "\" y=\"" + Px(ly) + "\" fill=\"#333333\">" + Escape(s.name) +
             "</text></g>";
        lx += w;
    }
    // Each further legend row takes 18 from the plot: with one row the top is 58 and the height
    // 224, with two rows 76 and 206.
    const double top = ly + 16, bottom = H - kBottom, left = kLeft, right = W - kRight;
    const double plotW = right - left, plotH = bottom - top;

    // Value range over every bar pile and line point.
    const size_t n = days_.size();
    // Starting both ends at zero keeps zero on the axis, which the bars need as their base.
    double lo = 0, hi = 0;
    bool any = false;
    std::vector<std::string> stacks;
    for (const Series& s : series_)
        if (!s.line && std::find(stacks.begin(), stacks.end(), s.stack) == stacks.end())
            stacks.push_back(s.stack);
    for (size_t i = 0; i < n; ++i) {
        // Each stack has two piles per day, one up and one down from zero. Values 5, -2 and 3
        // reach up to 8 and down to -2. The drawing pass below piles in the same way and must stay
        // in step with this.
        std::map<std::string, std::pair<double, double>> piles;
        for (const Series& s : series_) {
            // A series may have fewer values than there are days; the rest count as missing.
            if (i >= s.values.size() || !Finite(s.values[i])) continue;
            const double v = *s.values[i];
            any = true;
            if (s.line) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                continue;
            }
            auto& p = piles[s.stack];
            (v >= 0 ? p.first : p.second) += v;
            hi = std::max(hi, p.first);
            lo = std::min(lo, p.second);
        }
    }
    // The fixed range can only widen the axis, so values beyond it still fit.
    if (fixedRange_) {
        lo = std::min(lo, fixedRange_->first);
        hi = std::max(hi, fixedRange_->second);
    }
    const std::vector<double> ticks = Ticks(lo, hi, 5, wholeTicks_);
    const double vlo = ticks.front(), vhi = ticks.back();
    // SVG's y grows downwards, so the lowest tick maps to bottom and the highest to top.
    auto Y = [&](double v) { return bottom - (v - vlo) / (vhi - vlo) * plotH; };

    // Grid and value axis.
    for (double t : ticks) {
        const double y = Y(t);
        o += "<line x1=\"" + Px(left) + "\" y1=\"" + Px(y) + "\" x2=\"" + Px(right) + "\" y2=\"" + Px(y) +
             "\" stroke=\"" + (t == 0 ? "#888888" : "#e3e3e3") + "\"/>";
        o += "<text x=\"" + Px(left - 6) + "\" y=\"" + Px(y + 4) +
             "\" text-anchor=\"end\" fill=\"#444444\">" + Escape(Short(t)) + "</text>";
    }
    o += "<text transform=\"translate(16 " + Px(top + plotH / 2) +
         ") rotate(-90)\" text-anchor=\"middle\" fill=\"#444444\">" + Escape(unit_) + "</text>";
    o += "<line x1=\"" + Px(left) + "\" y1=\"" + Px(top) + "\" x2=\"" + Px(left) + "\" y2=\"" + Px(bottom) +
         "\" stroke=\"#888888\"/>";
    o += "<line x1=\"" + Px(left) + "\" y1=\"" + Px(bottom) + "\" x2=\"" + Px(right) + "\" y2=\"" +
         Px(bottom) + "\" stroke=\"#888888\"/>";
    o += "<text x=\"" + Px(left + plotW / 2) + "\" y=\"" + Px(H - 10) +
         "\" text-anchor=\"middle\" fill=\"#444444\">Day</text>";

    // Leaves before the slot width is worked out, which would divide by zero without days. The
    // axes are already drawn, so the empty chart keeps its frame.
    if (n == 0 || !any) {
        o += "<text x=\"" + Px(left + plotW / 2) + "\" y=\"" + Px(top + plotH / 2) +
             "\" text-anchor=\"middle\" fill=\"#777777\">No day won</text></svg>";
        return o;
    }

    // Each day gets an equal slot and its marks sit around the middle: with 10 days a slot is 55.6
    // wide and the first centre is at 93.8.
    const double slot = plotW / double(n);
    auto X = [&](size_t i) { return left + slot * (double(i) + 0.5); };

    // Day ticks: every day while they fit, else every 2nd, 5th, 10th... day.
    int every = 1;
    for (int k : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000}) {
        every = k;
        // Stops at the first step that leaves about 12 labels or fewer: 30 days give 30, 15, then
        // 6, so every 5th day is labelled.
        if (double(n) / k <= 12) break;
    }
    for (size_t i = 0; i < n; ++i) {
        // Tests the day number, not its index, so the labels are round days even when the list has
        // gaps.
        if (every > 1 && days_[i] % every != 0) continue;
        const double x = X(i);
        o += "<line x1=\"" + Px(x) + "\" y1=\"" + Px(bottom) + "\" x2=\"" + Px(x) + "\" y2=\"" +
             Px(bottom + 5) + "\" stroke=\"#888888\"/>";
        o += "<text x=\"" + Px(x) + "\" y=\"" + Px(bottom + 18) +
             "\" text-anchor=\"middle\" fill=\"#444444\">" + Escape(Number(days_[i])) + "</text>";
    }

    auto Tip = [&](size_t i, const std::string& name, double v) {
        std::string t =
            "<title>Day " + Escape(Number(days_[i])) + " · " + Escape(name) + ": " + Escape(Number(v, 2));
        if (!unit_.empty()) t.append(" ").append(Escape(unit_));
        return t + "</title>";
    };

    // Bars: one column per stack in each day's slot, piled within the stack.
    if (!stacks.empty()) {
        const double groupW = slot * 0.8;
        const double barW = groupW / double(stacks.size());
        // Bars 6 wide or less stand without a gap, which would eat too much of them.
        const double gap = barW > 6 ? barW * 0.12 : 0;
        for (size_t i = 0; i < n; ++i) {
            std::map<std::string, std::pair<double, double>> piles;
            for (const Series& s : series_) {
                // Zero is skipped here because the minimum height below would draw it as a thin
                // bar.
                if (s.line || i >= s.values.size() || !Finite(s.values[i]) || *s.values[i] == 0) continue;
                const double v = *s.values[i];
                const size_t k = size_t(std::find(stacks.begin(), stacks.end(), s.stack) - stacks.begin());
                auto& p = piles[s.stack];
                // A reference into the pile, so adding v after the two heights are taken lifts the
                // base for the next series of this stack.
                double& base = v >= 0 ? p.first : p.second;
                const double y0 = Y(base), y1 = Y(base + v);
                base += v;
                const double x = X(i) - groupW / 2 + barW * double(k) + gap / 2;
                // A rectangle needs its upper edge and a positive height, whichever way the bar
                // grows. The minimum of 0.6 keeps tiny values and crowded days visible.
                o += "<rect x=\"" + Px(x) + "\" y=\"" + Px(std::min(y0, y1)) + "\" width=\"" +
                     Px(std::max(0.6, barW - gap)) + "\" height=\"" + Px(std::max(0.6, std::fabs(y1 - y0))) +
                     "\" fill=\"" + s.colour + "\">" + Tip(i, s.name, v) + "</rect>";
            }
        }
    }

    // Lines over the bars, broken where a day has no value.
    for (const Series& s : series_) {
        if (!s.line) continue;
        std::string d;
        bool pen = false;
        for (size_t i = 0; i < n; ++i) {
            if (i >= s.values.size() || !Finite(s.values[i])) {
                pen = false;
                continue;
            }
            // The first point after a gap moves the pen and the following ones draw to it, so no
            // line crosses a day without a value.
            d += std::string(pen ? " L" : " M") + Px(X(i)) + " " + Px(Y(*s.values[i]));
            pen = true;
        }
        if (!d.empty())
            o += "<path d=\"" + d.substr(1) + "\" fill=\"none\" stroke=\"" + s.colour +
                 "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"" +
                 (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>";
        // Dots shrink as days crowd together: 3.5 up to 40 days, 2 up to 120, and none beyond
        // that. They also carry the line's tooltips.
        const double r = n <= 40 ? 3.5 : n <= 120 ? 2 : 0;
        if (r > 0)
            for (size_t i = 0; i < n; ++i)
                if (i < s.values.size() && Finite(s.values[i]))
                    o += "<circle cx=\"" + Px(X(i)) + "\" cy=\"" + Px(Y(*s.values[i])) + "\" r=\"" + Px(r) +
                         "\" fill=\"" + s.colour + "\">" + Tip(i, s.name, *s.values[i]) + "</circle>";
    }
    o += "</svg>";
    return o;
}
