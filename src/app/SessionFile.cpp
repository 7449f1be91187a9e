/*
 * Writes and reads the text form of a recorded session, and compares the content files in a folder
 * with those listed in a recording. HeaderText, StepText and the Append functions build the text;
 * Parse is their inverse and must change with them. Each entry is a line of words split at blanks,
 * so free text goes through Quote, which leaves no blank in it. A file runs from the magic line
 * through header and boot to the frames and an end line, and Parse enforces that order with a
 * stage. Steps and positions are written so that they read back exactly.
 */
#include "app/SessionFile.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <system_error>

#include "app/ScriptRunner.h"
#include "engine/storage/FileIO.h"

namespace {

using Kind = SessionEvent::Kind;

// Blanks must be escaped because Parse splits a line into words before it unquotes. Bytes from
// 0x80 up pass, so UTF-8 text stays as it is.
bool NeedsEscape(unsigned char b) {
    return b <= 0x20 || b == 0x7F || b == '"' || b == '\\';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Serves integers and floats. The word must be used up, so "12x" fails, though out may have been
// set to 12 by then. A number too large for T fails too.
template <class T>
bool Whole(std::string_view s, T& out) {
    if (s.empty() || s[0] == '+') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Needed ahead of range checks: nan is neither below nor above a limit and would slip past them.
bool Finite(std::string_view s, double& out) {
    return Whole(s, out) && std::isfinite(out);
}

bool Hex64(std::string_view s, std::uint64_t& out) {
    if (s.size() != 16) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A content name is a plain file name: it is only compared, never opened.
bool PlainName(const std::string& n) {
    // The cast matters where char is signed: a UTF-8 byte from 0x80 up would be negative and count
    // as a control character.
    return !n.empty() && n.size() <= 255 && n != "." && n != ".." && n.find('/') == std::string::npos &&
           std::none_of(n.begin(), n.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; });
}

// The shortest text that reads back as the very same number.
template <class T>
std::string Shortest(T v) {
    // T stays the caller's type: the float 0.1f gives "0.1", while widened to double it would give
    // 0.10000000149011612. to_chars adds no terminator, so the string ends at r.ptr.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::uint64_t SessionFile::Hash(std::string_view bytes) {
    // FNV-1a: enough to tell an edited file from the one recorded.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // The product is meant to wrap at 64 bits. Recordings hold these values, so another hash would
    // make all their content look changed.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string SessionFile::HashText(std::uint64_t h) {
    char buf[20];
    // Padded with zeros to 16 digits, as Hex64 takes no other length.
    std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
    return buf;
}

// The result is a single word for Parse: a b becomes "a\x20b", quotes included.
std::string SessionFile::Quote(std::string_view raw) {
    std::string out = "\"";
    out.reserve(raw.size() + 2);
    for (char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        if (NeedsEscape(b)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

bool SessionFile::Unquote(std::string_view t, std::string& out) {
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return false;
    out.clear();
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b == '\\') {
            // An escape takes four characters, so from the backslash at i the last digit is at i +
            // 3. In "\x41" they are at 1 to 4 and the closing quote at 5.
            if (i + 3 >= t.size() || t[i + 1] != 'x') return false;
            const int hi = HexDigit(t[i + 2]), lo = HexDigit(t[i + 3]);
            if (hi < 0 || lo < 0) return false;
            out += char(hi * 16 + lo);
            i += 3;
        } else if (NeedsEscape(b)) {
            return false;
        } else {
            out += char(b);
        }
    }
    return true;
}

// Parse reads the step of an f line as a double too, so it comes back as the very same number.
std::string SessionFile::StepText(double step) {
    return Shortest(step);
}

// The reading must hold no blank, since Parse takes it as a single word.
void SessionFile::AppendClock(std::string& line, const eng::DateTime& t) {
    line += " c ";
    line += t.ToString();
}

// Each piece starts with a blank and is added to a line already begun. Which event may stand on
// which line is not checked here but in Parse, which refuses, for example, a key on an end line.
void SessionFile::AppendEvent(std::string& line, const SessionEvent& e, const eng::DateTime* clock) {
    switch (e.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            line += e.kind == Kind::Down ? " d " : e.kind == Kind::Move ? " m " : " u ";
            line += Shortest(e.pos.x) + " " + Shortest(e.pos.y);
            break;
        case Kind::Key:
            // A key without a name adds nothing: Parse could not read it, and appending a null
            // pointer to a string is undefined.
            if (const char* n = KeyName(eng::Key(e.a))) line += std::string(" k ") + n;
            break;
        case Kind::Pause:
            line += e.a ? " p 1" : " p 0";
            break;
        case Kind::Screen:
            line += " s " + std::to_string(e.a) + " " + std::to_string(e.b);
            break;
        case Kind::Clock:
            // A parsed event holds only an index into the clock readings, so the caller passes the
            // reading itself; without one nothing is written.
            if (clock) AppendClock(line, *clock);
            break;
        case Kind::Window:
            line += " g " + std::to_string(e.a) + " " + std::to_string(e.b) + " " + std::to_string(e.w) +
                    " " + std::to_string(e.h);
            break;
    }
}

// Stops before the boot line. Parse wants the magic line first, then seed, dev-keys, screen, save
// and save-backup once each in whatever order; content and setting lines may be absent or repeat.
std::string SessionFile::HeaderText(const SessionFile& h) {
    std::string out = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    out += "seed " + std::to_string(h.seed) + "\n";
    out += std::string("dev-keys ") + (h.devKeys ? "1" : "0") + "\n";
    out += "screen " + std::to_string(h.screen.x) + " " + std::to_string(h.screen.y) + "\n";
    for (const ContentFile& c : h.content)
        out += "content " + Quote(c.name) + " " + std::to_string(c.bytes) + " " + HashText(c.hash) + "\n";
    for (const eng::SettingsStore::Entry& e : h.settings) {
        out += "setting ";
        if (auto* i = std::get_if<int>(&e.value)) out += "int " + Quote(e.key) + " " + std::to_string(*i);
        if (auto* f = std::get_if<float>(&e.value)) out += "float " + Quote(e.key) + " " + Shortest(*f);
        if (auto* s = std::get_if<std::string>(&e.value)) out += "text " + Quote(e.key) + " " + Quote(*s);
        out += "\n";
    }
    // A bare none stands for no save. A save whose text is none is written with quotes, so the two
    // stay apart.
    out += "save " + (h.save ? Quote(*h.save) : std::string("none")) + "\n";
    out += "save-backup " + (h.saveBackup ? Quote(*h.saveBackup) : std::string("none")) + "\n";
    return out;
}

// Works line by line and stops at the first error, leaving out partly filled, so its content is of
// use only after true. A recording cut short after a full header is not an error: that goes to
// out.warnings. error may be null.
bool SessionFile::Parse(std::string_view text, SessionFile& out, std::string* error) {
    out = SessionFile{};
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // Tested before any line is read, so the message has no line number.
    if (text.size() > kMaxFileBytes) {
        if (error) *error = "the recording is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    enum class Stage { Magic, Header, Frames, Ended } stage = Stage::Magic;
    std::set<std::string> seen;  // header entries met once
    std::set<std::string, std::less<>> keys;
    std::vector<std::string_view> w;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        // A cut number can still parse: 0.016 cut to 0.01 would replay another step. So the words
        // of this line are not looked at, even if it seems complete.
        if (nl == std::string_view::npos) {
            // The recorder writes whole lines; one without its newline was cut off mid-write.
            out.warnings.push_back("line " + std::to_string(lineNo) + " is cut off; it is dropped");
            break;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        w.clear();
        for (size_t i = 0; i < line.size();) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
            if (j > i) w.push_back(line.substr(i, j - i));
            i = j;
        }
        if (w.empty()) continue;
        const std::string op(w[0]);

        if (stage == Stage::Magic) {
            int version = 0;
            if (op != kMagic || w.size() != 2) return fail("not a session recording");
            // The version must match exactly; neither older nor newer files are read.
            if (!Whole(w[1], version) || version != kVersion)
                return fail("recording format " + std::string(w[1]) + " is not the one this game reads (" +
                            std::to_string(kVersion) + ")");
            stage = Stage::Header;
            continue;
        }
        if (stage == Stage::Ended) return fail("nothing may follow the end line");

        // For entries allowed once. Content and setting lines may repeat, so their duplicates are
        // judged by name or key instead.
        auto once = [&]() {
            if (stage != Stage::Header) return fail("'" + op + "' belongs in the header, before the frames");
            if (!seen.insert(op).second) return fail("'" + op + "' appears twice");
            return true;
        };
        if (op == "seed") {
            if (!once()) return false;
            if (w.size() != 2 || !Whole(w[1], out.seed)) return fail("seed needs a whole number");
        } else if (op == "dev-keys") {
            if (!once()) return false;
            if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return fail("dev-keys needs 0 or 1");
            out.devKeys = w[1] == "1";
        } else if (op == "screen") {
            if (!once()) return false;
            if (w.size() != 3 || !Whole(w[1], out.screen.x) || !Whole(w[2], out.screen.y) ||
                out.screen.x < 1 || out.screen.y < 1 || out.screen.x > kMaxScreen ||
                out.screen.y > kMaxScreen)
                return fail("screen needs W H from 1 to " + std::to_string(kMaxScreen));
        } else if (op == "content") {
            if (stage != Stage::Header) return fail("'content' belongs in the header, before the frames");
            ContentFile c;
            if (w.size() != 4 || !Unquote(w[1], c.name) || !PlainName(c.name) || !Whole(w[2], c.bytes) ||
                !Hex64(w[3], c.hash))
                return fail("content needs \"NAME\" BYTES HASH (16 hex digits)");
            // Tested before the push, so exactly the limit fits. It also bounds the search for
            // duplicates below.
            if (out.content.size() >= kMaxContentFiles)
                return fail("more than " + std::to_string(kMaxContentFiles) + " content files");
            for (const ContentFile& o : out.content)
                if (o.name == c.name) return fail("content " + Quote(c.name) + " appears twice");
            out.content.push_back(std::move(c));
        } else if (op == "setting") {
            if (stage != Stage::Header) return fail("'setting' belongs in the header, before the frames");
            eng::SettingsStore::Entry e;
            if (w.size() != 4 || !Unquote(w[2], e.key))
                return fail("setting needs int|float|text \"KEY\" VALUE");
            if (w[1] == "int") {
                int v = 0;
                if (!Whole(w[3], v)) return fail("setting int " + Quote(e.key) + " needs a whole number");
                e.type = eng::SettingsStore::Type::Int;
                e.value = v;
            } else if (w[1] == "float") {
                // A stored float may be anything a hand-edited store held; the game clamps it on reading.
                float v = 0.0f;
                if (!Whole(w[3], v)) return fail("setting float " + Quote(e.key) + " needs a number");
                e.type = eng::SettingsStore::Type::Float;
                e.value = v;
            } else if (w[1] == "text") {
                std::string v;
                if (!Unquote(w[3], v)) return fail("setting text " + Quote(e.key) + " needs a quoted text");
                e.type = eng::SettingsStore::Type::Text;
                e.value = std::move(v);
            } else {
                return fail("setting needs int|float|text \"KEY\" VALUE");
            }
            if (out.settings.size() >= kMaxSettings)
                return fail("more than " + std::to_string(kMaxSettings) + " settings");
            // One set for all three types: an int and a float with the same key clash.
            if (!keys.insert(e.key).second) return fail("setting " + Quote(e.key) + " appears twice");
            out.settings.push_back(std::move(e));
        } else if (op == "save" || op == "save-backup") {
            if (!once()) return false;
            std::optional<std::string>& dst = op == "save" ? out.save : out.saveBackup;
            std::string v;
            if (w.size() == 2 && w[1] == "none")
                dst.reset();
            else if (w.size() == 2 && Unquote(w[1], v))
                dst = std::move(v);
            else
                return fail(op + " needs none or a quoted text");
        } else if (op == "boot" || op == "f" || op == "end") {
            // The first boot, f or end line closes the header, so the required entries are checked
            // here once.
            if (stage == Stage::Header) {
                for (const char* need : {"seed", "dev-keys", "screen", "save", "save-backup"})
                    if (!seen.count(need)) return fail("the header has no '" + std::string(need) + "' line");
                if (op != "boot") return fail("the boot line must come before the frames");
                stage = Stage::Frames;
            } else if (op == "boot") {
                return fail("'boot' appears twice");
            }
            // Events of all lines share out.events, and a segment marks its part by first and
            // count. After a boot line with 1 event, a frame with 3 has first 1 and count 3.
            Segment seg;
            size_t i = 1;
            if (op == "f") {
                if (w.size() < 2 || !Finite(w[1], seg.step) || seg.step < 0.0 || seg.step > kMaxStep)
                    return fail("a frame needs its step in seconds, from 0 to " + Shortest(kMaxStep));
                i = 2;
            }
            seg.first = std::uint32_t(out.events.size());
            // Each branch moves i past the event's word and its operands. Pointer and key events
            // stand only on f lines, g and state only on end; p and s are refused on boot, and c
            // may stand on all three.
            while (i < w.size()) {
                const std::string_view t = w[i];
                SessionEvent e;
                // True if n more words follow the one at i; tested first so that w is not read
                // past its end.
                auto need = [&](size_t n) { return i + n < w.size(); };
                bool ok = false;
                const bool frame = op == "f", boot = op == "boot";
                if ((t == "d" || t == "m" || t == "u") && frame) {
                    double x = 0, y = 0;
                    // Read and checked as double, then narrowed to float once the range is known
                    // to fit.
                    ok = need(2) && Finite(w[i + 1], x) && Finite(w[i + 2], y) &&
                         std::fabs(x) <= ScriptCommand::kMaxCoordinate &&
                         std::fabs(y) <= ScriptCommand::kMaxCoordinate;
                    if (!ok)
                        return fail("'" + std::string(t) + "' needs X Y, finite canvas units within +-1e6");
                    e.kind = t == "d" ? Kind::Down : t == "m" ? Kind::Move : Kind::Up;
                    e.pos = {float(x), float(y)};
                    i += 3;
                } else if (t == "k" && frame) {
                    eng::Key k{};
                    if (!need(1) || !KeyByName(std::string(w[i + 1]), k))
                        return fail("'k' needs one of 1 2 3 K M A Space Tab Escape Enter");
                    e.kind = Kind::Key;
                    e.a = int(k);
                    i += 2;
                } else if (t == "p" && !boot) {
                    if (!need(1) || (w[i + 1] != "0" && w[i + 1] != "1")) return fail("'p' needs 0 or 1");
                    e.kind = Kind::Pause;
                    e.a = w[i + 1] == "1";
                    i += 2;
                } else if (t == "s" && !boot) {
                    ok = need(2) && Whole(w[i + 1], e.a) && Whole(w[i + 2], e.b) && e.a >= 1 && e.b >= 1 &&
                         e.a <= kMaxScreen && e.b <= kMaxScreen;
                    if (!ok) return fail("'s' needs W H from 1 to " + std::to_string(kMaxScreen));
                    e.kind = Kind::Screen;
                    i += 3;
                } else if (t == "c") {
                    std::optional<eng::DateTime> d;
                    if (need(1)) d = eng::DateTime::Parse(w[i + 1]);
                    if (!d) return fail("'c' needs a reading as YYYY-MM-DDTHH:MM:SS");
                    e.kind = Kind::Clock;
                    // Taken before the push, the size is the index of the reading added next.
                    e.a = int(out.clocks.size());
                    out.clocks.push_back(*d);
                    i += 2;
                } else if (t == "g" && op == "end") {
                    ok = need(4) && Whole(w[i + 1], e.a) && Whole(w[i + 2], e.b) && Whole(w[i + 3], e.w) &&
                         Whole(w[i + 4], e.h) && std::abs(e.a) <= kMaxWindowPlace &&
                         std::abs(e.b) <= kMaxWindowPlace && e.w >= 1 && e.h >= 1 && e.w <= kMaxScreen &&
                         e.h <= kMaxScreen;
                    if (!ok) return fail("'g' needs X Y W H");
                    e.kind = Kind::Window;
                    i += 5;
                } else if (t == "state" && op == "end") {
                    std::uint64_t h = 0;
                    if (!need(1) || !Hex64(w[i + 1], h)) return fail("'state' needs a hash of 16 hex digits");
                    if (out.endState) return fail("'state' appears twice");
                    out.endState = h;
                    i += 2;
                    // The hash is kept apart from the events, so this skips the limit and the push
                    // below.
                    continue;
                } else {
                    return fail("'" + std::string(t) + "' is not an event of a '" + op + "' line");
                }
                if (out.events.size() - seg.first >= kMaxEventsPerLine)
                    return fail("more than " + std::to_string(kMaxEventsPerLine) + " events on one line");
                out.events.push_back(e);
            }
            seg.count = std::uint32_t(out.events.size() - seg.first);
            if (op == "boot") out.boot = seg;
            if (op == "f") out.frames.push_back(seg);
            if (op == "end") {
                out.end = seg;
                out.ended = true;
                stage = Stage::Ended;
            }
        } else {
            return fail("unknown entry '" + op + "'");
        }
    }
    // Also reached when the file holds just blank lines or a single line without its newline.
    if (stage == Stage::Magic) {
        if (error) *error = "not a session recording (it is empty)";
        return false;
    }
    if (stage == Stage::Header) {
        // Cut off inside the header: nothing to replay, yet say what is missing.
        for (const char* need : {"seed", "dev-keys", "screen", "save", "save-backup"})
            if (!seen.count(need)) {
                if (error) *error = "the header has no '" + std::string(need) + "' line";
                return false;
            }
    }
    // A complete header without a boot line gets this far too and is accepted with 0 frames.
    if (!out.ended)
        out.warnings.push_back("the recording has no end line (the session was cut short); its " +
                               std::to_string(out.frames.size()) + " whole frames are replayed");
    return true;
}

// Looks in dir itself, not in folders below it. On failure out may hold part of the list.
bool SessionFile::ListContent(const std::filesystem::path& dir, std::vector<ContentFile>& out,
                              std::string* error) {
    out.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        if (error) *error = dir.string() + ": " + ec.message();
        return false;
    }
    for (const auto& entry : it) {
        const std::filesystem::path& p = entry.path();
        // Case matters in the extension. An entry whose type cannot be read counts as no regular
        // file and is passed over.
        if (p.extension() != ".json" || !entry.is_regular_file(ec)) continue;
        int why = 0;
        auto bytes = eng::ReadFile(p, &why);
        if (!bytes) {
            if (error) *error = p.string() + " " + eng::ReadErrorText(why);
            return false;
        }
        out.push_back({p.filename().string(), bytes->size(), Hash(*bytes)});
        // Tested after the push: the limit itself is accepted and one more fails, just as in
        // Parse.
        if (out.size() > kMaxContentFiles) {
            if (error)
                *error =
                    dir.string() + " holds more than " + std::to_string(kMaxContentFiles) + " content files";
            return false;
        }
    }
    // A directory is listed in no set order; sorting by name gives equal folders equal lists.
    std::sort(out.begin(), out.end(),
              [](const ContentFile& a, const ContentFile& b) { return a.name < b.name; });
    return true;
}

// Empty means no difference. Files are matched by name, so the order of the lists does not decide
// the verdict, and a renamed file shows twice: "a.json is missing, b.json is new".
std::string SessionFile::ContentDifference(const std::vector<ContentFile>& recorded,
                                           const std::vector<ContentFile>& now) {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : ", ") + s; };
    for (const ContentFile& r : recorded) {
        auto it =
            std::find_if(now.begin(), now.end(), [&](const ContentFile& n) { return n.name == r.name; });
        if (it == now.end())
            add(r.name + " is missing");
        else if (!(*it == r))
            add(r.name + " has changed");
    }
    for (const ContentFile& n : now)
        if (std::none_of(recorded.begin(), recorded.end(),
                         [&](const ContentFile& r) { return r.name == n.name; }))
            add(n.name + " is new");
    return out;
}
