/*
 * Turns the text of icons.json into a checked list of layered circle drawings, held for the whole
 * process. Load finds the file and passes it through LoadFile to Parse, which walks icons, layers
 * and circles; one Reader goes along, checking fields and keeping the error. Each step returns
 * false on bad input and its caller passes that straight up, so one bad value rejects the whole
 * file. Load and Content share the single pointer behind Loaded(), which is filled only after a
 * load succeeds.
 */
#include "core/IconContent.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "core/ContentOnce.h"
#include "core/GameEnv.h"
#include "engine/input/Sprite.h"
#include "engine/util/Log.h"

namespace {

using nlohmann::json;

// Holds `file` by reference, so the name passed to Parse must outlive the reader.
struct Reader {
    const std::string& file;
    std::string* err;
    bool ok = true;

    // Returns false in every case, so a check can report and leave in one statement. `ok` drops
    // after the first failure, and later calls then leave the first message in place.
    bool Fail(const std::string& entry, const std::string& what) {
        if (ok && err) *err = eng::OneLine(file + ": " + entry + ": " + what);
        ok = false;
        return false;
    }
    // Only the fields named are allowed: a misspelt one would otherwise be dropped unseen.
    bool OnlyFields(const json& obj, const std::string& entry, std::initializer_list<const char*> known) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool found = false;
            for (const char* k : known) found |= it.key() == k;
            // The key comes from the file and can be any length, so only its first 40 bytes go
            // into the message.
            if (!found) return Fail(entry, "unknown field \"" + it.key().substr(0, 40) + "\"");
        }
        return true;
    }
    bool Number(const json& v, const std::string& entry, float min, float max, float& out) {
        // The type test must come first, because get<double>() throws on a value that is not a
        // number. The range is compared in double, before the value is narrowed to float.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
            v.get<double>() > max)
            return Fail(entry, "must be a number in [" + Short(min) + ", " + Short(max) + "]");
        out = v.get<float>();
        return true;
    }
    bool Optional(const json& obj, const char* key, const std::string& entry, float min, float max,
                  float& out) {
        auto it = obj.find(key);
        // An absent field succeeds and leaves `out` as it was, so the caller's value before the
        // call is the default.
        return it == obj.end() || Number(*it, entry + "." + key, min, max, out);
    }
    bool Colour(const json& v, const std::string& entry, eng::Color& out) {
        if (!v.is_string() || v.get<std::string>().size() != 6) return Fail(entry, "must be six hex digits");
        const std::string s = v.get<std::string>();
        for (char c : s)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return Fail(entry, "must be six hex digits");
        // Six digits carry no alpha, so the one already in `out` is passed on: callers set it
        // before calling.
        out = eng::Hex(unsigned(std::strtoul(s.c_str(), nullptr, 16)), out.a);
        return true;
    }
    // Trims the six decimals of to_string: 0.01 gives "0.010000", then "0.01". The point stops the
    // zero stripping, so "10.000000" becomes "10." and then "10", not "1".
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

// Hex codepoints joined by '-', as the catalog writes them; kept upper case.
bool EmojiCode(Reader& r, const json& v, const std::string& entry, std::string& out) {
    if (!v.is_string()) return r.Fail(entry, "\"emoji\" must be hex codepoints such as \"1F373\"");
    const std::string s = v.get<std::string>();
    size_t codepoints = 1;
    // Starting as if after a dash makes a leading dash and an empty text fail by the same tests
    // that catch "--" and a trailing dash.
    bool lastDash = true;
    for (char c : s) {
        if (c == '-') {
            if (lastDash) return r.Fail(entry, "\"emoji\" must be hex codepoints such as \"1F373\"");
            lastDash = true;
            ++codepoints;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            lastDash = false;
        } else {
            return r.Fail(entry, "\"emoji\" must be hex codepoints such as \"1F373\"");
        }
    }
    if (lastDash) return r.Fail(entry, "\"emoji\" must be hex codepoints such as \"1F373\"");
    if (codepoints > size_t(eng::kMaxEmojiCodepoints))
        return r.Fail(entry,
                      "\"emoji\" has more than " + std::to_string(eng::kMaxEmojiCodepoints) + " codepoints");
    out.clear();
    // One spelling per code: "1f373" and "1F373" both become "1F373", so Parse sees them as
    // duplicates.
    for (char c : s) out += char(std::toupper(static_cast<unsigned char>(c)));
    return true;
}

bool ParseLayer(Reader& r, const json& l, const std::string& entry, eng::IconDrawing::Layer& out) {
    if (!l.is_object()) return r.Fail(entry, "must be an object");
    if (!r.OnlyFields(l, entry, {"circles", "colour", "alpha", "edge", "edgeWidth", "blend", "shade"}))
        return false;
    auto circles = l.find("circles");
    if (circles == l.end() || !circles->is_array() || circles->empty() ||
        circles->size() > IconContent::kMaxCircles)
        return r.Fail(entry + ".circles", "must hold 1 to " + std::to_string(IconContent::kMaxCircles) +
                                              " circles [x, y, radius]");
    for (size_t i = 0; i < circles->size(); ++i) {
        const json& c = (*circles)[i];
        const std::string at = entry + ".circles[" + std::to_string(i) + "]";
        if (!c.is_array() || c.size() != 3) return r.Fail(at, "must be [x, y, radius]");
        glm::vec3 v;
        if (!r.Number(c[0], at + ".x", -1.0f, 1.0f, v.x) || !r.Number(c[1], at + ".y", -1.0f, 1.0f, v.y) ||
            !r.Number(c[2], at + ".radius", 0.01f, 1.5f, v.z))
            return false;
        // Circles keep the order of the file, with x, y and radius in the vector's x, y and z.
        out.circles.push_back(v);
    }
    auto colour = l.find("colour");
    if (colour == l.end()) return r.Fail(entry, "missing field \"colour\"");
    float alpha = 1.0f;
    if (!r.Optional(l, "alpha", entry, 0.0f, 1.0f, alpha)) return false;
    // Must precede the Colour call, which reads this alpha.
    out.fill.a = alpha;
    if (!r.Colour(*colour, entry + ".colour", out.fill)) return false;
    if (auto edge = l.find("edge"); edge != l.end()) {
        out.edge.a = 1.0f;
        if (!r.Colour(*edge, entry + ".edge", out.edge)) return false;
        // An edge without a width gets 0.05; an "edgeWidth" read next replaces it, and 0 is
        // accepted.
        out.edgeWidth = 0.05f;
    }
    if (!r.Optional(l, "edgeWidth", entry, 0.0f, 0.5f, out.edgeWidth)) return false;
    // Tested after both fields are read, since "edgeWidth" can raise the width in a layer that
    // named no edge.
    if (out.edgeWidth > 0.0f && out.edge.a <= 0.0f)
        return r.Fail(entry, "\"edgeWidth\" needs an \"edge\" colour");
    return r.Optional(l, "blend", entry, 0.0f, 1.0f, out.blend) &&
           r.Optional(l, "shade", entry, 0.0f, 1.0f, out.shade);
}

// A function-local static, created on first call. It is returned by reference so that Load can
// fill the same pointer that ContentOnce tests and then dereferences.
std::unique_ptr<IconContent>& Loaded() {
    static std::unique_ptr<IconContent> content;
    return content;
}

}  // namespace

bool IconContent::Parse(const std::string& text, const std::string& file, IconContent& out,
                        std::string* err) {
    Reader r{file, err};
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return r.Fail("icons", "not valid JSON");
    if (!root.is_object()) return r.Fail("icons", "expected an object");
    if (!r.OnlyFields(root, "icons", {"drawn"})) return false;
    auto drawn = root.find("drawn");
    if (drawn == root.end() || !drawn->is_array()) return r.Fail("drawn", "must be an array");
    if (drawn->size() > kMaxIcons) return r.Fail("drawn", "at most " + std::to_string(kMaxIcons) + " icons");
    // Built aside and moved to `out` only at the end, so a failure leaves the caller's object
    // untouched. An empty "drawn" array passes and gives no icons.
    IconContent c;
    std::set<std::string> seen;
    for (size_t i = 0; i < drawn->size(); ++i) {
        const json& d = (*drawn)[i];
        std::string entry = "drawn[" + std::to_string(i) + "]";
        if (!d.is_object()) return r.Fail(entry, "must be an object");
        if (!r.OnlyFields(d, entry, {"emoji", "name", "layers"})) return false;
        Drawn icon;
        auto emoji = d.find("emoji");
        if (emoji == d.end()) return r.Fail(entry, "missing field \"emoji\"");
        if (!EmojiCode(r, *emoji, entry, icon.Emoji)) return false;
        // From here messages also name the code, as in "drawn[0] (1F373)".
        entry += " (" + icon.Emoji + ")";
        if (!seen.insert(icon.Emoji).second) return r.Fail(entry, "draws an emoji already drawn above");
        if (auto name = d.find("name"); name != d.end()) {
            if (!name->is_string()) return r.Fail(entry, "\"name\" must be a text");
            icon.Name = name->get<std::string>();
        }
        auto layers = d.find("layers");
        if (layers == d.end() || !layers->is_array() || layers->empty() || layers->size() > kMaxLayers)
            return r.Fail(entry, "\"layers\" must hold 1 to " + std::to_string(kMaxLayers) + " layers");
        for (size_t k = 0; k < layers->size(); ++k) {
            eng::IconDrawing::Layer layer;
            if (!ParseLayer(r, (*layers)[k], entry + ".layers[" + std::to_string(k) + "]", layer))
                return false;
            icon.Drawing.layers.push_back(std::move(layer));
        }
        c.Icons.push_back(std::move(icon));
    }
    out = std::move(c);
    return true;
}

bool IconContent::LoadFile(const std::filesystem::path& path, IconContent& out, std::string* err) {
    // Parse errors show the bare file name, while a file that cannot be read is reported with its
    // full path.
    return LoadContentFile(path, path.filename().string(), out, err);
}

bool IconContent::Load(const std::filesystem::path& assetDir, std::string* err) {
    if (Loaded()) return true;
    auto c = std::make_unique<IconContent>();
    // The drawings only restyle icons: a content folder without the file shows the font's glyphs.
    const std::filesystem::path path = assetDir / "icons.json";
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be queried counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        eng::Log::Warning(path.string() + " is missing: every icon is the emoji font's glyph");
    } else if (!LoadFile(path, *c, err)) {
        return false;
    }
    // Reached for a missing file too: the empty content is stored, so later calls return early and
    // the warning is not repeated. After a failed parse nothing is stored, and the next call reads
    // the file again.
    Loaded() = std::move(c);
    return true;
}

const IconContent& IconContent::Content() {
    // Relies on Load leaving Loaded() non-null whenever it returns true, as ContentOnce
    // dereferences it without another test.
    return ContentOnce(Loaded());
}
