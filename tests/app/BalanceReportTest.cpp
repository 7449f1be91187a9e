/*
 * Checks the balance report from both ends. The program tests run the real binary with its bot,
 * read the HTML page back with small text scanners and compare its table with the lines the bot
 * printed; they also cover runs that stop early, fail or are refused. The plot tests call the
 * drawing and formatting code directly with awkward text and numbers. The scanners know only the
 * markup this page uses, so a change to its tags, class names or the bot's wording has to be made
 * here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/BalanceReportPage.h"
#include "app/BalanceReportPlot.h"
#include "support/RunProgram.h"

namespace {

// Every opened tag is closed in order; void and self-closed tags stand alone.
bool Balanced(const std::string& html, std::string* why) {
    // A stack of the names still open. In <p><b></p> the closing p finds b on top and the answer
    // is "</p> closes <b>". The text in why is written only on failure.
    std::vector<std::string> open;
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const size_t end = html.find('>', at);
        if (end == std::string::npos) {
            *why = "a tag runs off the end";
            return false;
        }
        std::string tag = html.substr(at + 1, end - at - 1);
        // The text runs to the next >, so an unescaped < in front of a tag swallows that tag: "< b
        // <i>" yields " b <i", which still holds a <.
        if (tag.find('<') != std::string::npos) {
            *why = "a raw < inside " + tag.substr(0, 40);
            return false;
        }
        if (tag.starts_with('!')) continue;  // the doctype
        const bool closing = tag.starts_with('/');
        if (closing) tag.erase(0, 1);
        // The name ends at the first space or slash; with neither, find_first_of gives npos and
        // the whole tag is the name.
        const std::string name = tag.substr(0, tag.find_first_of(" /"));
        if (!closing) {
            // Only meta may stand open without a slash. Another void tag, such as br, has to be
            // written self-closed or it is reported as never closed.
            if (name != "meta" && !tag.ends_with('/')) open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            *why = "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
            return false;
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) *why = "<" + open.back() + "> never closed";
    return open.empty();
}

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// One won day, filled from the bot's output or from the page. The defaulted comparison lets whole
// vectors be compared, and TableLines fills the fields by position, so their order matters.
struct Line {
    int day, customers, collected, multiplier, balance, stars;
    bool operator==(const Line&) const = default;
};

std::vector<Line> BotLines(const std::string& out) {
    std::vector<Line> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        Line x{};
        // All six numbers must be read, which drops the other lines of the output. "day 1: 4
        // customers, 35 coins collected, x2, balance 70 coins, 3 stars" becomes {1, 4, 35, 2, 70,
        // 3}.
        if (std::sscanf(l.c_str(), "day %d: %d customers, %d coins collected, x%d, balance %d coins, %d star",
                        &x.day, &x.customers, &x.collected, &x.multiplier, &x.balance, &x.stars) == 6)
            v.push_back(x);
    }
    return v;
}

// Keeps digits and minus signs only, so "1,234" reads as 1234 and "x2" as 2. A cell without digits
// gives -1. Digits inside nested markup would be joined in as well.
int Whole(const std::string& cell) {
    std::string digits;
    for (char c : cell)
        if ((c >= '0' && c <= '9') || c == '-') digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}

// The text between `open` and `close` from `at` on; moves `at` past it.
std::optional<std::string> Between(const std::string& s, const std::string& open, const std::string& close,
                                   size_t& at) {
    // When either mark is missing, at stays as it was and the caller's loop ends. With "[" and "]"
    // in "a[bc]d" from 0, a is 1 and b is 4, the result is "bc" and at becomes 5.
    const size_t a = s.find(open, at);
    if (a == std::string::npos) return std::nullopt;
    const size_t b = s.find(close, a + open.size());
    if (b == std::string::npos) return std::nullopt;
    at = b + close.size();
    return s.substr(a + open.size(), b - a - open.size());
}

// The table's day rows, read back as the bot's lines.
std::vector<Line> TableLines(const std::string& html) {
    std::vector<Line> v;
    size_t at = 0;
    // The opening mark ends inside the attribute, so the row text begins with the day number
    // itself. Rows without data-day, such as a heading, are passed over.
    while (auto row = Between(html, "<tr data-day=\"", "</tr>", at)) {
        std::map<std::string, std::string> c;
        size_t in = 0;
        while (auto cell = Between(*row, "<td class=\"", "</td>", in)) {
            // For a cell read as balance">70 the quote is at 7 and the > at 8, giving the key
            // balance and the value 70. Further attributes between the two are skipped.
            const size_t q = cell->find('"'), gt = cell->find('>');
            c[cell->substr(0, q)] = cell->substr(gt + 1);
        }
        // A column that is missing from the row is made empty by the map's [] and reads as -1, so
        // it shows up as a mismatch with the bot's line.
        v.push_back({Whole(row->substr(0, row->find('"'))), Whole(c["customers"]), Whole(c["collected"]),
                     Whole(c["multiplier"]), Whole(c["balance"]), Whole(c["stars"])});
    }
    return v;
}

// The seed is fixed so that two runs can be compared, and the data directory is the folder d
// inside dir.
std::string BotArgs(const std::filesystem::path& dir, int levels) {
    return "--headless --bot --levels " + std::to_string(levels) + " --seed 1 --data-dir " +
           (dir / "d").string();
}

}  // namespace

TEST(BalanceReport, BotRunWritesOneWholePageWhoseTableReadsAsTheBotsLines) {
    const auto dir = FreshDir("balance");
    const auto page = dir / "balance.html";
    const ProgramResult r = RunProgram(dir, BotArgs(dir, 3) + " --report " + page.string());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<Line> lines = BotLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;

    const std::string html = ReadWhole(page);
    ASSERT_FALSE(html.empty());
    std::string why;
    EXPECT_TRUE(Balanced(html, &why)) << why;
    EXPECT_EQ(Count(html, "<svg"), size_t(BalanceReportPage::kPlots));
    EXPECT_EQ(Count(html, "<figure"), size_t(BalanceReportPage::kPlots));
    // The heart of the test: page and console must agree on every day, in the same order and in
    // all six numbers.
    EXPECT_EQ(TableLines(html), lines);
    EXPECT_NE(html.find("Complete: 3 of 3 levels won."), std::string::npos);
    EXPECT_NE(html.find("every coin accounted for"), std::string::npos);
    // Self-contained: nothing is fetched; the only address is the SVG namespace name.
    for (const char* outside : {"<script", "<link", "src=", "https://", "url("})
        EXPECT_EQ(Count(html, outside), 0u);
    EXPECT_EQ(Count(html, "http://"), Count(html, "xmlns=\"http://www.w3.org/2000/svg\""));
    // Only the page is left: the temporary beside it was renamed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3) << "page, data dir, stderr";

    // Watching must not change the bot's play.
    const auto plain = FreshDir("balance-plain");
    // Run in a fresh directory, since the progress saved by the first run would otherwise carry
    // over. The output must match to the byte.
    const ProgramResult again = RunProgram(plain, BotArgs(plain, 3));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, r.out);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(plain);
}

TEST(BalanceReport, ARunCutShortOrFailingSaysSoOnAWholePage) {
    for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails ? "the save file cannot be written" : "cut short");
        const auto dir = FreshDir("balance-short");
        const auto page = dir / "short.html";
        // A folder where the save file belongs makes the write fail whatever rights the test runs
        // with.
        if (saveFails) std::filesystem::create_directories(dir / "d" / "SaveJson.json");
        const ProgramResult r = RunProgram(dir, BotArgs(dir, 3) + " --frames 400 --report " + page.string());
        // Being cut short is not an error by itself; only the failed save turns the exit status
        // into 1. The page is written either way.
        EXPECT_EQ(r.status, saveFails ? 1 : 0) << r.err;
        const std::string html = ReadWhole(page);
        std::string why;
        EXPECT_TRUE(Balanced(html, &why)) << why;
        EXPECT_NE(
            html.find("Stopped early after 0 of 3 levels: the --frames limit of 400 frames was reached"),
            std::string::npos);
        // Compared with the flag, so the warning must be there when saving fails and absent when
        // it does not.
        EXPECT_EQ(html.find("settings or the save file could not be written") != std::string::npos,
                  saveFails);
        EXPECT_EQ(Count(html, "<svg"), size_t(BalanceReportPage::kPlots));
        // 400 frames are too few to win a day, so each plot has to say that it has nothing to
        // draw.
        EXPECT_EQ(Count(html, "No day won"), size_t(BalanceReportPage::kPlots));
        std::filesystem::remove_all(dir);
    }
}

TEST(BalanceReport, RefusedWithoutTheBotAndFailsWhenThePageCannotBeWritten) {
    const auto dir = FreshDir("balance-refused");
    std::filesystem::create_directories(dir / "taken.html");
    // Status 2 is a command line refused before play; status 1 is a run whose page could not be
    // put in place.
    struct Case {
        const char* what;
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"no bot", "--headless --frames 5 --report " + (dir / "a.html").string(), 2, "--report needs --bot"},
        {"missing folder", BotArgs(dir, 1) + " --report " + (dir / "none" / "b.html").string(), 1,
         "cannot write the balance report " + (dir / "none" / "b.html").string()},
        {"a folder there", BotArgs(dir, 1) + " --report " + (dir / "taken.html").string(), 1,
         "cannot write the balance report " + (dir / "taken.html").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult r = RunProgram(dir, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // A refusal is a single line. The failing runs may print more beside their message, so
        // only its presence is checked there.
        if (c.status == 2) {
            EXPECT_EQ(Count(r.err, "\n"), 1u) << r.err;
        }
    }
    // The refused run must leave no page, and the failed one must not have replaced the folder
    // standing at its target.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.html"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.html"));
    std::filesystem::remove_all(dir);
}

TEST(BalanceReportPlot, TextFromDataCannotBreakThePage) {
    // \xC3 opens a two-byte sequence that the space breaks off, so it becomes the replacement
    // character U+FFFD. NUL and bell each turn into a space; the length 9 is given because a plain
    // literal would end at the NUL. The whole four-byte character passes unchanged.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"<script>&\"'", "&lt;script&gt;&amp;&quot;&#39;"},
        {"bad \xC3 byte", "bad \xEF\xBF\xBD byte"},
        {std::string("nul\0bell\a", 9), "nul bell "},
        {"\xF0\x9F\x8D\xB3 egg", "\xF0\x9F\x8D\xB3 egg"},
    };
    for (const Case& c : cases) EXPECT_EQ(BalanceReportPlot::Escape(c.in), c.out);

    // Title and series name come in as markup here, and must leave Svg as text with the drawing's
    // own tags still in balance.
    BalanceReportPlot p("<b>title</b>", "coins & more");
    p.SetDays({1, 2});
    p.AddBars("<i>", {1.0, 2.0});
    const std::string svg = p.Svg();
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
    EXPECT_EQ(svg.find("<i>"), std::string::npos);
    std::string why;
    EXPECT_TRUE(Balanced(svg, &why)) << why;

    BalanceReport rep({7, 2, "<hash>", "today", true});
    // Closes a cell and opens a script: pasted in raw it would break both checks below.
    rep.AddProblem("</td><script>alert(1)</script>");
    const std::string html = rep.Html();
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<hash>"), std::string::npos);
    EXPECT_TRUE(Balanced(html, &why)) << why;
}

TEST(BalanceReportPlot, NumbersReadAsPeopleWriteThem) {
    // One value, two spellings. -0.2 without decimals must not read as "-0", and the short form
    // drops an empty decimal, so 35000 is 35k and not 35.0k.
    struct Case {
        double v;
        int decimals;
        const char* number;
        const char* shortForm;
    } cases[] = {
        {0, 0, "0", "0"},
        {-0.2, 0, "0", "-0.2"},
        {950, 0, "950", "950"},
        {1234, 0, "1,234", "1.2k"},
        {-1234567, 0, "-1,234,567", "-1.2M"},
        {2.5, 1, "2.5", "2.5"},
        {35000, 0, "35,000", "35k"},
        {1e9, 0, "1,000,000,000", "1B"},
        {12.26, 2, "12.26", "12.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BalanceReportPlot::Number(c.v, c.decimals), c.number) << c.v;
        EXPECT_EQ(BalanceReportPlot::Short(c.v), c.shortForm) << c.v;
    }
    // 185 s is 3 x 60 + 5, with the seconds padded to two digits; 3720 s is 3600 + 2 x 60, and
    // from an hour up the seconds are left out.
    EXPECT_EQ(BalanceReportPage::Duration(42.54), "42.5 s");
    EXPECT_EQ(BalanceReportPage::Duration(185), "3 min 05 s");
    EXPECT_EQ(BalanceReportPage::Duration(3720), "1 h 02 min");

    // Ticks cover the range in round steps, whole ones for counts.
    struct Range {
        double lo, hi;
        bool whole;
        std::vector<double> ticks;
    } ranges[] = {
        {0, 5, true, {0, 1, 2, 3, 4, 5}},
        {0, 487, false, {0, 100, 200, 300, 400, 500}},
        {-130, 600, false, {-200, 0, 200, 400, 600}},
        {0, 0, false, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {0, 3, true, {0, 1, 2, 3}},
    };
    for (const Range& r : ranges) {
        const std::vector<double> t = BalanceReportPlot::Ticks(r.lo, r.hi, 5, r.whole);
        // Must stop the test on a mismatch, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(t.size(), r.ticks.size()) << r.hi;
        for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], r.ticks[i], 1e-9) << r.hi;
    }
}
