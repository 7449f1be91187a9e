/*
 * Reads the program's options into a CommandLine and refuses bad ones with a one-line message.
 * Parse walks the arguments once, turning text into numbers with ParseNumber and storing each
 * result, then tests two rules that need the whole line. Check looks at a filled CommandLine for
 * further options that clash, so it belongs after a successful Parse. Neither prints anything; the
 * caller gets false and the message.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "analytics/AnalyticsSettings.h"

namespace {

// Succeeds only if the whole string is one number that fits T. "12x", an empty string, a leading
// plus and a value too large all fail, and so does a minus when T is unsigned.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: pocket-bistro [--data-dir DIR] [--seed N] [--headless] [--window WxH]\n"
           "                     [--bot] [--levels N] [--script FILE] [--frames N]\n"
           "                     [--screenshot FILE] [--dump-state FILE] [--dev-keys]\n"
           "                     [--analytics-token TOKEN] [--frame-report FILE]\n"
           "                     [--report FILE.html]\n"
           "                     [--record FILE | --replay FILE]\n";
}

// Fields whose option is absent keep what they held, so defaults come from the struct. When an
// option is repeated the last one wins, and after a failure out may be partly filled.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            // "--dump-state --headless" lost its file name; it must not swallow the option.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            // Moves the loop's own index past the value, so it is not read as an option next. The
            // reference a was bound earlier and still names the option.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--bot") {
            out.bot = true;
        } else if (a == "--dev-keys") {
            out.devKeys = true;
        } else if (a == "--help" || a == "-h") {
            // Just sets the flag; reading goes on, so a bad option after it still fails the parse.
            out.help = true;
        } else if (a == "--data-dir" || a == "--script" || a == "--screenshot" || a == "--dump-state" ||
                   a == "--analytics-token" || a == "--frame-report" || a == "--report" || a == "--record" ||
                   a == "--replay") {
            // An empty argument, as from a quoted empty string, counts as no value.
            if (!value(v) || v.empty()) return fail(a + " needs a value");
            if (a == "--data-dir") out.dataDir = v;
            if (a == "--script") out.script = v;
            if (a == "--screenshot") out.screenshot = v;
            if (a == "--dump-state") out.dumpState = v;
            if (a == "--analytics-token") {
                // Checked like the file's token: a typo must not start the client, and a short
                // one would show nearly whole in the masked log line.
                if (!AnalyticsSettings::IsTokenShape(v))
                    return fail("--analytics-token needs 12 lowercase letters and digits");
                out.analyticsToken = v;
            }
            if (a == "--frame-report") out.frameReport = v;
            if (a == "--report") out.report = v;
            if (a == "--record") out.record = v;
            if (a == "--replay") out.replay = v;
        } else if (a == "--seed") {
            std::uint64_t s;
            // A value may begin with a single dash, so "-1" gets this far and is refused by the
            // unsigned parse.
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number");
            out.seed = s;
        } else if (a == "--levels") {
            int n;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return fail("--levels needs a number of at least 1");
            out.levels = n;
            // Recorded separately because levels defaults to 1, which could not be told from a
            // given 1.
            out.levelsGiven = true;
        } else if (a == "--frames") {
            long long n;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return fail("--frames needs a number of at least 1");
            out.frames = n;
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs WxH");
            // Splits at the first x: 540x960 gives 540 and 960. With a second x the height part is
            // not a plain number and is refused. The test for a missing x must come first, before
            // the substrings are taken.
            const size_t x = v.find('x');
            int w, h;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 90 || h < 160 || w > 8192 || h > 8192)
                return fail("--window needs WxH, e.g. 540x960");
            out.windowW = w;
            out.windowH = h;
            out.windowGiven = true;
        } else {
            // Arguments without dashes end up here too, as there are no positional ones.
            return fail("unknown option: " + a);
        }
    }
    // Refused up front rather than found out after the run.
    if (out.levelsGiven && !out.bot) return fail("--levels counts the levels the --bot plays; add --bot");
    // This and the test above wait until the loop is done, so the order of the options does not
    // matter.
    if (out.screenshot && out.headless) return fail("--screenshot needs a window; leave out --headless");
    return true;
}

// Stops at the first rule broken, so one message is given even when several apply.
bool CommandLine::Check(const CommandLine& cl, std::string* error) {
    auto fail = [&](const char* msg) {
        if (error) *error = msg;
        return false;
    };
    if (cl.report && !cl.bot)
        return fail("--report needs --bot: the balance page is made from the bot's days");
    if (cl.record && cl.replay) return fail("--record and --replay cannot be used together");
    // A script and the bot would each be a second source of input next to the recording.
    if (cl.replay && (cl.script || cl.bot))
        return fail("--replay plays the recorded input; it takes no --script or --bot");
    return true;
}
