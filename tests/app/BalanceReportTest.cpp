#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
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
    static const std::regex tag(R"(<(/?)([A-Za-z][A-Za-z0-9]*)([^<>]*)>)");
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2], attrs = (*it)[3];
        if ((*it)[1].length() == 0) {
            if (name == "meta" || (!attrs.empty() && attrs.back() == '/')) continue;
            open.push_back(name);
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
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

struct Line {
    int day, customers, collected, multiplier, balance, stars;
    bool operator==(const Line&) const = default;
};

std::vector<Line> BotLines(const std::string& out) {
    std::vector<Line> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        Line x{};
        if (std::sscanf(l.c_str(), "day %d: %d customers, %d coins collected, x%d, balance %d coins, %d star",
                        &x.day, &x.customers, &x.collected, &x.multiplier, &x.balance, &x.stars) == 6)
            v.push_back(x);
    }
    return v;
}

int Whole(std::string cell) {
    cell = std::regex_replace(cell, std::regex("[^0-9-]"), "");
    return cell.empty() ? -1 : std::stoi(cell);
}

// The table's day rows, read back as the bot's lines.
std::vector<Line> TableLines(const std::string& html) {
    static const std::regex row(R"re(<tr data-day="(\d+)">(.*?)</tr>)re");
    static const std::regex cell(R"re(<td class="([a-z ]*)"[^>]*>(.*?)</td>)re");
    std::vector<Line> v;
    for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator(); ++r) {
        std::map<std::string, std::string> c;
        const std::string body = (*r)[2];
        for (auto it = std::sregex_iterator(body.begin(), body.end(), cell); it != std::sregex_iterator();
             ++it)
            c[(*it)[1]] = (*it)[2];
        v.push_back({std::stoi((*r)[1]), Whole(c["customers"]), Whole(c["collected"]), Whole(c["multiplier"]),
                     Whole(c["balance"]), Whole(c["stars"])});
    }
    return v;
}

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
    EXPECT_EQ(TableLines(html), lines);
    EXPECT_NE(html.find("Complete: 3 of 3 levels won."), std::string::npos);
    EXPECT_NE(html.find("every coin accounted for"), std::string::npos);
    // Self-contained: nothing is fetched.
    for (const char* outside : {"<script", "<link", "src=", "http://", "https://", "url("})
        EXPECT_EQ(
            Count(std::regex_replace(html, std::regex("xmlns=\"http://www.w3.org/2000/svg\""), ""), outside),
            0u)
            << outside;
    // Only the page is left: the temporary beside it was renamed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3) << "page, data dir, stderr";

    // Watching must not change the bot's play.
    const auto plain = FreshDir("balance-plain");
    const ProgramResult again = RunProgram(plain, BotArgs(plain, 3));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, r.out);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(plain);
}

TEST(BalanceReport, ARunCutShortSaysSoOnAWholePage) {
    const auto dir = FreshDir("balance-short");
    const auto page = dir / "short.html";
    const ProgramResult r = RunProgram(dir, BotArgs(dir, 3) + " --frames 400 --report " + page.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = ReadWhole(page);
    std::string why;
    EXPECT_TRUE(Balanced(html, &why)) << why;
    EXPECT_NE(html.find("Stopped early after 0 of 3 levels: the --frames limit of 400 frames was reached"),
              std::string::npos);
    EXPECT_EQ(Count(html, "<svg"), size_t(BalanceReportPage::kPlots));
    EXPECT_EQ(Count(html, "No day won"), size_t(BalanceReportPage::kPlots));
    std::filesystem::remove_all(dir);
}

TEST(BalanceReport, RefusedWithoutTheBotAndFailsWhenThePageCannotBeWritten) {
    const auto dir = FreshDir("balance-refused");
    std::filesystem::create_directories(dir / "taken.html");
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
        if (c.status == 2) {
            EXPECT_EQ(Count(r.err, "\n"), 1u) << r.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "a.html"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.html"));
    std::filesystem::remove_all(dir);
}

TEST(BalanceReportPlot, TextFromDataCannotBreakThePage) {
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

    BalanceReportPlot p("<b>title</b>", "coins & more");
    p.SetDays({1, 2});
    p.AddBars("<i>", {1.0, 2.0});
    const std::string svg = p.Svg();
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
    EXPECT_EQ(svg.find("<i>"), std::string::npos);
    std::string why;
    EXPECT_TRUE(Balanced(svg, &why)) << why;

    BalanceReport rep({7, 2, "<hash>", "today", true});
    rep.AddProblem("</td><script>alert(1)</script>");
    const std::string html = rep.Html();
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<hash>"), std::string::npos);
    EXPECT_TRUE(Balanced(html, &why)) << why;
}

TEST(BalanceReportPlot, NumbersReadAsPeopleWriteThem) {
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
        ASSERT_EQ(t.size(), r.ticks.size()) << r.hi;
        for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], r.ticks[i], 1e-9) << r.hi;
    }
}
