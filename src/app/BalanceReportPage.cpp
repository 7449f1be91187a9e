/*
 * Turns a finished BalanceReport into one HTML page, returned as a string; nothing here writes a
 * file or changes the report. Build picks out the won days, decides whether the page needs a
 * column for unexplained coins, then joins the outcome box, the facts, the totals, the charts and
 * the day table in that order. The charts take won days only, while the totals and the table also
 * take days not won and the hub visit before the first kitchen. Text goes into the markup raw in
 * several helpers, so the caller has to know which of them escape their arguments.
 */
#include "app/BalanceReportPage.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "app/BalanceReport.h"
#include "app/BalanceReportPlot.h"

namespace {

using Day = BalanceReport::Day;
using Plot = BalanceReportPlot;

// Short name for the escaping that text needs before it enters the page. Apply it once: text
// escaped twice would show its entities instead of the characters.
std::string E(const std::string& s) {
    return Plot::Escape(s);
}

// The result is already escaped, so it can be joined straight into markup. Where the receiving
// helper escapes for itself, as with cell titles and the notes in the totals, the code uses
// Plot::Number directly instead.
std::string N(double v, int decimals = 0) {
    return Plot::Escape(Plot::Number(v, decimals));
}

// "1 claim", "3 claims".
std::string Counted(int n, const char* one) {
    // Returns plain text, not escaped, since it is passed on as a title or a note that gets
    // escaped there. Only 1 takes the singular, so zero would read "0 claims"; callers that want
    // nothing for zero test for it first.
    return Plot::Number(n) + " " + one + (n == 1 ? "" : "s");
}

// A signed amount, for in and out columns: blank when nothing moved.
std::string Amount(std::int64_t v) {
    // Zero becomes an empty cell so that the days on which a source did pay stand out. Columns
    // where a zero is itself worth reading, such as the day's total, call N instead.
    return v == 0 ? "" : N(double(v));
}

// Placed inside the page's own style element, so the page needs no separate stylesheet. The class
// names are tied to the markup built below: "outcome ok" and "outcome stopped" from Build,
// "notwon" and "before" from Row, "totals" from Totals; rename them in both places. The print
// rules let the wide table overflow, because paper cannot scroll, and mark thead as a header group
// so the headings repeat on each printed page.
const char* kStyle = R"(
:root { color-scheme: light; }
body { font-family: sans-serif; color: #222; background: #f6f6f4; margin: 0; }
main { max-width: 1320px; margin: 0 auto; padding: 20px 20px 40px; }
h1 { font-size: 24px; margin: 0 0 2px; }
h2 { font-size: 18px; margin: 28px 0 10px; }
.sub { color: #666; margin: 0 0 12px; }
.outcome { padding: 10px 14px; border-radius: 6px; margin: 12px 0; font-weight: bold; }
.outcome.ok { background: #e5f3e8; border: 1px solid #9fcfaa; }
.outcome.stopped { background: #fbe9e7; border: 1px solid #e3a59c; }
.outcome ul { margin: 6px 0 0; font-weight: normal; }
.facts { display: grid; grid-template-columns: repeat(auto-fit, minmax(240px, 1fr)); gap: 8px 20px; margin: 0; }
.facts div { background: #fff; border: 1px solid #ddd; border-radius: 6px; padding: 8px 10px; }
.facts dt { color: #666; font-size: 12px; }
.facts dd { margin: 2px 0 0; font-size: 15px; font-variant-numeric: tabular-nums; overflow-wrap: anywhere; }
.plots { display: grid; grid-template-columns: repeat(auto-fit, minmax(520px, 1fr)); gap: 16px; }
figure { margin: 0; background: #fff; border: 1px solid #ddd; border-radius: 6px; padding: 6px 6px 8px; }
figure svg { display: block; width: 100%; height: auto; }
figcaption { color: #555; font-size: 13px; padding: 2px 8px 0; }
.wrap { overflow-x: auto; background: #fff; border: 1px solid #ddd; border-radius: 6px; }
table { border-collapse: collapse; font-size: 12px; font-variant-numeric: tabular-nums; width: 100%; }
th, td { padding: 3px 5px; border-bottom: 1px solid #e8e8e8; text-align: right; white-space: nowrap; }
th { background: #f0f0ee; font-weight: bold; vertical-align: bottom; white-space: normal; }
thead tr:first-child th { border-bottom: 1px solid #ccc; text-align: center; }
td.text, th.text { text-align: left; }
tbody tr:nth-child(even) { background: #fafafa; }
tr.notwon td { color: #a33; font-style: italic; }
tr.before td { color: #666; }
.totals td:first-child, .totals th:first-child { text-align: left; }
.totals { width: auto; min-width: 420px; }
.ok-mark { color: #1b7a36; }
.bad-mark { color: #b3261e; }
footer { color: #666; font-size: 12.5px; margin-top: 24px; }
footer dt { font-weight: bold; display: inline; }
footer dd { display: inline; margin: 0 12px 0 4px; }
@media print {
  body { background: #fff; }
  main { max-width: none; padding: 0; }
  .plots { grid-template-columns: 1fr 1fr; gap: 8px; }
  figure, .facts div, .wrap { border-color: #bbb; }
  figure { break-inside: avoid; }
  .wrap { overflow: visible; }
  table { font-size: 8px; }
  table.totals { font-size: 10px; }
  h2 { break-after: avoid; }
  th, td { padding: 2px 3px; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; }
}
@page { size: A4 landscape; margin: 10mm; }
)";

// Escapes the term but inserts the value as it is, because some values carry markup, such as the
// code element around the content hash. Whoever passes a value must have escaped its text.
std::string Fact(const std::string& term, const std::string& value) {
    return "<div><dt>" + E(term) + "</dt><dd>" + value + "</dd></div>";
}

// Collects one value per day in the order of the given list. Plots hands the same list's day
// numbers to SetDays, so value i belongs to day i; leaving a day out here would shift the later
// values. A day without a value must push an empty optional instead.
template <class F>
Plot::Values Series(const std::vector<const Day*>& days, F f) {
    Plot::Values v;
    for (const Day* d : days) v.push_back(f(*d));
    return v;
}

// The caption is escaped here, so pass it as plain text. The drawing from Svg() is markup already
// and goes in untouched.
std::string Figure(const Plot& p, const std::string& caption) {
    return "<figure class=\"plot\">" + p.Svg() + "<figcaption>" + E(caption) + "</figcaption></figure>\n";
}

// Draws the charts from won days alone, so a last day cut short does not appear as a dip. With no
// won day the charts are still made, with empty series.
std::string Plots(const std::vector<const Day*>& won) {
    std::vector<int> days;
    for (const Day* d : won) days.push_back(d->day);
    // Gives each chart the same list of days, in the same order as the series built by v, so that
    // the charts can be compared day by day.
    auto make = [&](std::string title, std::string unit) {
        Plot p(std::move(title), std::move(unit));
        p.SetDays(days);
        return p;
    };
    // Wraps a plain number in an optional, for figures that exist on every day. The cheapest
    // upgrade can be missing, so its chart calls Series directly.
    auto v = [&](std::function<double(const Day&)> f) {
        return Series(won, [&](const Day& d) { return std::optional<double>(f(d)); });
    };
    // Looks at won days only, unlike the flag of the same name that Build works out for the table
    // and totals. Coins of unknown source on a day not won therefore give the table an Other
    // column while this chart has no such series.
    bool anyOther = false;
    for (const Day* d : won) anyOther = anyOther || d->other != 0;

    std::string out;
    {
        // The series here are the same terms that Day::Earned() sums. A new source of income has
        // to be added in both, and in Row, Table and Totals, or the page stops agreeing with
        // itself.
        Plot p = make("Coins earned per day", "coins");
        p.AddBars("Orders (with multiplier)", v([](const Day& d) { return double(d.orders); }), "in");
        p.AddBars("Tips jar", v([](const Day& d) { return double(d.tips); }), "in");
        p.AddBars("Bonus and salt boards", v([](const Day& d) { return double(d.board); }), "in");
        p.AddBars("Offline", v([](const Day& d) { return double(d.offline); }), "in");
        p.AddBars("Tables in the hub", v([](const Day& d) { return double(d.tables); }), "in");
        p.AddBars("Mastery claims", v([](const Day& d) { return double(d.mastery); }), "in");
        if (anyOther) p.AddBars("Other", v([](const Day& d) { return double(d.other); }), "in");
        out += Figure(p, "Every coin that came in during the day and the hub visit after it, by source.");
    }
    {
        Plot p = make("Balance", "coins");
        p.AddBars("Spent on upgrades", v([](const Day& d) { return double(d.upgrades); }), "out");
        p.AddBars("Spent in the shop", v([](const Day& d) { return double(d.shop); }), "out");
        p.AddLine("On leaving the kitchen", v([](const Day& d) { return double(d.balanceLeft); }));
        p.AddLine("After the hub", v([](const Day& d) { return double(d.balanceAfterHub); }));
        out += Figure(p,
                      "The coin balance when the won day's coins are paid, and after the hub visit that "
                      "follows it; bars show what that visit spent.");
    }
    {
        Plot p = make("Cheapest upgrade not bought, against the balance", "coins");
        p.AddLine("Balance after the hub", v([](const Day& d) { return double(d.balanceAfterHub); }));
        p.AddLine("Cheapest upgrade left",
                  Series(won,
                         [](const Day& d) {
                             // No price means no upgrade is left to buy. Passing on the empty
                             // value keeps the line from dropping to 0, which would read as a free
                             // upgrade.
                             return d.cheapestUpgrade ? std::optional<double>(*d.cheapestUpgrade)
                                                      : std::nullopt;
                         }),
                  true);
        out += Figure(p,
                      "Where the dashed line runs above the balance, the next upgrade is out of reach; "
                      "the line ends when every upgrade is bought.");
    }
    {
        Plot p = make("Stars", "stars");
        // A fixed scale keeps small changes in stars from filling the whole height, and makes the
        // charts of two runs comparable by eye.
        p.SetRange(0, 5);
        p.SetWholeTicks();
        p.AddBars("Stars after the hub", v([](const Day& d) { return double(d.starsAfterHub); }));
        out += Figure(p, "The restaurant's stars once the hub visit after the day has bought its upgrades.");
    }
    {
        Plot p = make("Energy", "energy");
        p.SetWholeTicks();
        p.AddBars("Used", v([](const Day& d) { return double(d.energyUsed); }), "used");
        p.AddBars("Refilled while playing", v([](const Day& d) { return double(d.energyGained); }), "gained");
        p.AddLine("At the start of the day", v([](const Day& d) { return double(d.energyStart); }));
        out += Figure(p,
                      "Energy when the kitchen opened (after the catch-up for time away), what the "
                      "dispensers cost, and what came back during play.");
    }
    {
        Plot p = make("Day length", "seconds");
        // Needs no cast, since seconds is already a double; the other figures are integers and are
        // converted for the plot.
        p.AddBars("Game seconds to the win", v([](const Day& d) { return d.seconds; }));
        out += Figure(p, "Game time from the kitchen's start to the win panel.");
    }
    {
        Plot p = make("Touches per day", "touches");
        p.SetWholeTicks();
        p.AddBars("Taps", v([](const Day& d) { return double(d.taps); }), "touch");
        p.AddBars("Drags", v([](const Day& d) { return double(d.drags); }), "touch");
        out +=
            Figure(p, "The bot's taps (dispensers, buttons) and drags (merges, serves) until the win panel.");
    }
    {
        Plot p = make("Orders and serves", "count");
        p.SetWholeTicks();
        p.AddBars("Orders (customers)", v([](const Day& d) { return double(d.customers); }));
        p.AddBars("Items served", v([](const Day& d) { return double(d.serves); }));
        out += Figure(p, "Customers served in full, and the items handed to them.");
    }
    {
        Plot p = make("Diamonds", "diamonds");
        p.AddBars("Earned", v([](const Day& d) { return double(d.diamondsEarned); }), "earned");
        p.AddBars("Spent", v([](const Day& d) { return double(d.diamondsSpent); }), "spent");
        p.AddLine("Balance after the hub", v([](const Day& d) { return double(d.diamondsAfterHub); }));
        out += Figure(
            p, "Diamonds from mastery claims, what the energy refill and the lab took, and the balance.");
    }
    return out;
}

// Builds one table row, either for a day or, with before set, for the hub visit ahead of the first
// kitchen. Both kinds must give the same number of cells in the order of the headings in Table, so
// fields that make no sense for the first visit get blank cells rather than none.
std::string Row(const Day& d, bool before, bool anyOther) {
    // The test for before has to come first: that record has no kitchen and its won flag stays at
    // the default false, so it would otherwise be styled as a day not won.
    std::string cls = before ? "before" : d.won ? "" : "notwon";
    std::string r = "<tr" + (cls.empty() ? std::string() : " class=\"" + cls + "\"") +
                    (before ? std::string() : " data-day=\"" + std::to_string(d.day) + "\"") + ">";
    // Adds one cell. The title is escaped here but the text is not, so text must arrive ready for
    // markup and titles must arrive plain. An empty title leaves the attribute out.
    auto td = [&](const std::string& name, const std::string& text, const std::string& title = {}) {
        r += "<td class=\"" + name + "\"" + (title.empty() ? "" : " title=\"" + E(title) + "\"") + ">" +
             text + "</td>";
    };
    if (before) {
        td("day text", "before day " + N(d.day));
        // Five blanks after the label fill the six columns under the Kitchen heading: level,
        // orders, items served, collected and multiplier.
        for (int i = 0; i < 5; ++i) td("", "");
    } else {
        // A day the run stopped in says so where the eye starts.
        td("day", N(d.day) + (d.won ? "" : " not won"),
           d.won && !d.reported ? "paid; the run stopped before its line" : "");
        // The stored level counts from 0 and the page counts from 1, so level 0 is shown as 1.
        td("level", N(d.level + 1), d.bonusCustomers > 0 ? "with a lab dish guest" : "");
        td("customers", N(d.customers),
           d.bonusCustomers > 0 ? Counted(d.bonusCustomers, "lab dish guest") : "");
        // The number asked for appears only when some items were not handed over: 12 served of 14
        // reads "12 / 14", while 14 of 14 reads just "14".
        td("serves", N(d.serves) + (d.serves < d.lines ? " / " + N(d.lines) : ""));
        td("collected", N(d.collected));
        // A day not won gets a dash, because its multiplier may still be the default 1, and ×1
        // would claim that the bot had turned the offer down.
        if (d.won)
            td("multiplier", "×" + N(d.multiplier), d.multiplier == 1 ? "no thanks" : "claimed");
        else
            td("multiplier", "–");
    }
    td("orders", Amount(d.orders));
    td("tips", Amount(d.tips));
    td("board", Amount(d.board));
    td("offline", Amount(d.offline));
    td("tables", Amount(d.tables));
    td("mastery", Amount(d.mastery), d.masteryClaims ? Counted(d.masteryClaims, "claim") : "");
    // Must follow the same flag as the heading in Table; if the two differed, the later cells
    // would sit one column off.
    if (anyOther) td("other", Amount(d.other));
    // Uses N rather than Amount, so a day that brought in nothing shows 0 instead of looking
    // unfilled.
    td("earned", N(double(d.Earned())));
    td("balance", before ? "" : N(double(d.balanceLeft)));
    td("upgrades", Amount(d.upgrades), d.upgradesBought ? Counted(d.upgradesBought, "level") : "");
    td("shop", Amount(d.shop), d.shopBought ? Counted(d.shopBought, "item") : "");
    td("after", N(double(d.balanceAfterHub)));
    td("cheapest", d.cheapestUpgrade ? N(*d.cheapestUpgrade) : "all bought");
    td("stars", before ? "" : N(d.stars));
    // Progress is a share from 0 to 1, so 0.375 gives "37.5 %" in the title. Plot::Number is used
    // unescaped because td escapes titles.
    td("starsafter", N(d.starsAfterHub),
       "upgrade levels bought: " + Plot::Number(d.progress * 100, 1) + " %");
    if (before) {
        // Stands in for energy at start, energy used, seconds and touches, which belong to a
        // kitchen visit.
        for (int i = 0; i < 4; ++i) td("", "");
    } else {
        td("energy", N(d.energyStart));
        td("energyused", N(d.energyUsed), "refilled while playing: " + Plot::Number(d.energyGained));
        td("seconds", E(Plot::Number(d.seconds, 1, true)));
        // The cell holds the sum and the title splits it: 40 taps and 25 drags show as 65.
        td("touches", N(d.taps + d.drags),
           Plot::Number(d.taps) + " taps, " + Plot::Number(d.drags) + " drags");
    }
    // Spent diamonds have no column of their own and appear only in this title, so a day that
    // spent but earned none has an empty cell that still carries a hint.
    td("diamondsearned", Amount(d.diamondsEarned),
       d.diamondsSpent ? "spent " + Plot::Number(double(d.diamondsSpent)) : "");
    td("diamonds", N(double(d.diamondsAfterHub)));
    r += "</tr>\n";
    return r;
}

// Writes two heading rows and then one row per day, won or not. The upper row groups the columns,
// so its colspans must add up to the cells that Row emits: a column added to Row needs a heading
// here and a wider group above it.
std::string Table(const BalanceReport& rep, bool anyOther) {
    std::string t = "<div class=\"wrap\"><table class=\"days\">\n<thead><tr>";
    // The group covers six named sources and their total, which makes 7, or 8 when Other is shown.
    t += "<th colspan=\"6\">Kitchen</th><th colspan=\"" + std::to_string(anyOther ? 8 : 7) +
         "\">Coins in</th><th rowspan=\"2\">Balance leaving the kitchen</th><th colspan=\"2\">Spent in the "
         "hub</th><th rowspan=\"2\">Balance after the hub</th><th rowspan=\"2\">Cheapest upgrade left</th>"
         "<th colspan=\"2\">Stars</th><th colspan=\"2\">Energy</th><th colspan=\"2\">Day length</th>"
         "<th colspan=\"2\">Diamonds</th></tr>\n<tr>";
    // These names follow the order of the td calls in Row. The list breaks off after Mastery
    // because the optional Other heading goes between it and Total.
    for (const char* h : {"Day", "Level", "Orders", "Items served", "Collected", "×", "Orders paid", "Tips",
                          "Boards", "Offline", "Tables", "Mastery"})
        t += std::string("<th>") + h + "</th>";
    if (anyOther) t += "<th>Other</th>";
    for (const char* h : {"Total", "Upgrades", "Shop", "On return", "After the hub", "At start", "Used",
                          "Seconds", "Touches", "Earned", "After the hub"})
        t += std::string("<th>") + h + "</th>";
    t += "</tr></thead>\n<tbody>\n";
    const Day& before = rep.BeforeFirstDay();
    // The visit before the first kitchen gets a row only if coins or diamonds moved in it;
    // otherwise the row would be nearly blank.
    if (before.Earned() != 0 || before.Spent() != 0 || before.diamondsEarned != 0 ||
        before.diamondsSpent != 0) {
        // Works on a copy, since the report is const and the label needs the number of the first
        // day played. With no days it falls back to 1 and reads "before day 1".
        Day b = before;
        b.day = rep.Days().empty() ? 1 : rep.Days().front().day;
        t += Row(b, true, anyOther);
    }
    for (const Day& d : rep.Days()) t += Row(d, false, anyOther);
    if (rep.Days().empty())
        t += "<tr><td class=\"text\" colspan=\"30\">The bot did not reach a kitchen.</td></tr>\n";
    t += "</tbody></table></div>\n";
    return t;
}

// Adds up the coins of the whole run and checks them against the wallet. Only coin amounts and the
// purchase and claim counts are summed, so the other fields of sum keep their defaults and must
// not be read.
std::string Totals(const BalanceReport& rep, bool anyOther) {
    Day sum;
    auto add = [&](const Day& d) {
        sum.orders += d.orders;
        sum.tips += d.tips;
        sum.board += d.board;
        sum.offline += d.offline;
        sum.tables += d.tables;
        sum.mastery += d.mastery;
        sum.other += d.other;
        sum.upgrades += d.upgrades;
        sum.shop += d.shop;
        sum.upgradesBought += d.upgradesBought;
        sum.shopBought += d.shopBought;
        sum.masteryClaims += d.masteryClaims;
    };
    // The first hub visit has to be counted too: its coins changed the balance after the start,
    // and the check below would be off by that amount without them.
    add(rep.BeforeFirstDay());
    for (const Day& d : rep.Days()) add(d);
    const int won = rep.LevelsWon();
    // Gives an empty note for zero, where Counted alone would print "0 claims".
    auto count = [](int n, const char* one) { return n > 0 ? Counted(n, one) : std::string(); };
    auto row = [&](const std::string& what, std::int64_t v, const std::string& note = {}) {
        // Divides the whole run's amount, days not won included, by the number of won days: 450
        // coins over 4 won days give 112.5. With none won the cell stays blank, which also avoids
        // dividing by zero.
        std::string per = won > 0 ? N(double(v) / won, 1) : "";
        return "<tr><td>" + E(what) + "</td><td>" + N(double(v)) + "</td><td>" + per +
               "</td><td class=\"text\">" + E(note) + "</td></tr>\n";
    };
    std::string t =
        "<div class=\"wrap\" style=\"display:inline-block\"><table class=\"totals\">\n"
        "<thead><tr><th>Coins</th><th>Whole run</th><th>Per day won</th><th class=\"text\">"
        "</th></tr></thead>\n<tbody>\n";
    t += row("Orders paid", sum.orders);
    t += row("Tips jar", sum.tips);
    t += row("Bonus and salt boards", sum.board);
    t += row("Offline earnings", sum.offline);
    t += row("Tables in the hub", sum.tables);
    t += row("Mastery claims", sum.mastery, count(sum.masteryClaims, "claim"));
    if (anyOther) t += row("Other", sum.other, "not put down to a source");
    t += row("Earned", sum.Earned());
    // Spending is kept as a positive amount in Day and negated only for display, so the column
    // reads as income and costs.
    t += row("Spent on upgrades", -sum.upgrades, count(sum.upgradesBought, "level"));
    t += row("Spent in the shop", -sum.shop, count(sum.shopBought, "item"));
    // Start plus earned minus spent must equal the final balance. Starting with 100, earning 50
    // and spending 30 should leave 120; any other end balance means a change was missed or counted
    // wrongly, and the row then shows the expected figure instead of the tick. Coins under Other
    // still count as earned, so they do not upset the check.
    const std::int64_t expected = rep.StartBalance() + sum.Earned() - sum.Spent();
    const bool adds = expected == rep.EndBalance();
    t += "<tr><td>Balance at the start → at the end</td><td>" + N(double(rep.StartBalance())) + " → " +
         N(double(rep.EndBalance())) + "</td><td></td><td class=\"text\">" +
         (adds ? "<span class=\"ok-mark\">✓ every coin accounted for</span>"
               : "<span class=\"bad-mark\">start + earned − spent = " + N(double(expected)) + "</span>") +
         "</td></tr>\n";
    t += "</tbody></table></div>\n";
    return t;
}

}  // namespace

// Formats seconds in a unit that suits their size, cutting off the smaller remainder from one
// minute up. 42.5 gives "42.5 s", 125 gives "2 min 05 s" and 3725 gives "1 h 02 min".
std::string BalanceReportPage::Duration(double s) {
    // Negative, infinite and NaN inputs all become 0, which also keeps the integer casts below
    // from meeting a value they cannot represent.
    if (!std::isfinite(s) || s < 0) s = 0;
    char buf[64];
    if (s < 60) {
        std::snprintf(buf, sizeof buf, "%.1f s", s);
    } else if (s < 3600) {
        const int whole = int(s);
        std::snprintf(buf, sizeof buf, "%d min %02d s", whole / 60, whole % 60);
    } else {
        const long long whole = (long long)s;
        // 3725 seconds are 62 whole minutes, and 62 % 60 leaves the 2 that go beside the 1 hour.
        std::snprintf(buf, sizeof buf, "%lld h %02lld min", whole / 3600, whole / 60 % 60);
    }
    return buf;
}

// Puts the page together from the report's accessors. Call it once the run is finished, as the
// outcome, the end balances and the times are read as they stand at that moment.
std::string BalanceReportPage::Build(const BalanceReport& rep) {
    const BalanceReport::Run& run = rep.GetRun();
    // Points into the vector that Days() returns by reference, so the report must not gain or lose
    // days while the page is being built.
    std::vector<const Day*> won;
    // Decided once over the first hub visit and every day, then passed to both Table and Totals.
    // That keeps headings, cells and the totals row in step, and hides Other when each record has
    // zero there.
    bool anyOther = rep.BeforeFirstDay().other != 0;
    for (const Day& d : rep.Days()) {
        if (d.won) won.push_back(&d);
        anyOther = anyOther || d.other != 0;
    }
    const int wonCount = int(won.size());
    // Shows the first and last won day, "3 – 5" for instance, or a single number when only one was
    // won.
    std::string days =
        won.empty() ? "none" : N(won.front()->day) + (won.size() > 1 ? " – " + N(won.back()->day) : "");

    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n";
    // The title is joined from plain pieces and escaped once as a whole, which is why it uses
    // std::to_string and not N.
    h += "<title>" +
         E("Balance report · seed " + std::to_string(run.seed) + " · " + std::to_string(wonCount) + " of " +
           std::to_string(run.levels) + " levels") +
         "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<main>\n";
    h += "<h1>Pocket Bistro balance report</h1>\n<p class=\"sub\">What the autoplayer earned and spent, day "
         "by "
         "day. Hover a bar or a point for its value.</p>\n";

    // There are three cases: no outcome and no problems is complete, problems alone count as
    // complete with problems, and an outcome text means the run stopped early. The last two share
    // the warning style, so a problem noted after a full run is not hidden behind a green box.
    if (rep.Outcome().empty() && rep.Problems().empty()) {
        h += "<div class=\"outcome ok\">Complete: " + N(wonCount) + " of " + N(run.levels) +
             " levels won.</div>\n";
    } else {
        h += "<div class=\"outcome stopped\">";
        h += rep.Outcome().empty()
                 ? "Complete, with problems: " + N(wonCount) + " of " + N(run.levels) + " levels won."
                 : "Stopped early after " + N(wonCount) + " of " + N(run.levels) +
                       " levels: " + E(rep.Outcome());
        if (!rep.Problems().empty()) {
            h += "<ul>";
            for (const std::string& p : rep.Problems()) h += "<li>" + E(p) + "</li>";
            h += "</ul>";
        }
        h += "</div>\n";
    }

    h += "<dl class=\"facts\">\n";
    // The seed is 64 bits wide and N takes a double, which would round values above 2^53. Printing
    // the integer itself keeps every digit, so the seed can be copied to repeat the run.
    h += Fact("Seed", E(std::to_string(run.seed)));
    h += Fact("Levels won / asked for", N(wonCount) + " / " + N(run.levels));
    h += Fact("Days won", days);
    h += Fact("Content hash", "<code>" + E(run.contentHash) + "</code>");
    h += Fact("Run started", E(run.started));
    h += Fact("Total time", E(Duration(rep.WallSeconds())) + " on the clock, " +
                                E(Duration(rep.GameSeconds())) + " of game time");
    h += Fact("Mode", run.headless ? "headless" : "window");
    h += Fact("Coins", N(double(rep.StartBalance())) + " → " + N(double(rep.EndBalance())));
    h += Fact("Diamonds", N(double(rep.StartDiamonds())) + " → " + N(double(rep.EndDiamonds())));
    h += "</dl>\n";

    // Totals and Table receive the whole report, while Plots receives only the won days, so the
    // bars need not add up to the totals when the last day was not won.
    h += "<h2>Totals</h2>\n" + Totals(rep, anyOther);
    h += "<h2>Per day won</h2>\n<section class=\"plots\">\n" + Plots(won) + "</section>\n";
    h += "<h2>Every day</h2>\n" + Table(rep, anyOther);
    h += "<footer><dl>"
         "<dt>Orders paid</dt><dd>the coins collected in the kitchen times the multiplier taken (column ×; "
         "×1: no thanks).</dd>"
         "<dt>Boards</dt><dd>coins paid at once for items put on the bonus and salt boards.</dd>"
         "<dt>Tables, offline, mastery</dt><dd>paid in the hub visit after the day.</dd>"
         "<dt>Stars on return</dt><dd>as the hub shows them when the bot comes back, before it buys.</dd>"
         "<dt>Seconds</dt><dd>game time from the kitchen's start to the win panel.</dd>"
         "<dt>The last day</dt><dd>the run ends once the hub shows its stars, before the bot would "
         "buy.</dd>"
         "</dl></footer>\n";
    h += "</main>\n</body>\n</html>\n";
    return h;
}
