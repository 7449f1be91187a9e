/*
 * Reads the attribution app token from JSON, checks it and keeps one copy for the whole process.
 * Load and Content both work on the slot behind Loaded(), Parse does the checking, and
 * IsTokenShape is the one rule for a valid token.
 */
#include "analytics/AnalyticsSettings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/ContentOnce.h"

namespace {

// A function-local static is made on first use, so start-up order between source files does not
// matter.
std::unique_ptr<AnalyticsSettings>& Loaded() {
    static std::unique_ptr<AnalyticsSettings> settings;
    return settings;
}

}  // namespace

bool AnalyticsSettings::IsTokenShape(const std::string& t) {
    if (t.size() != 12) return false;
    for (char c : t)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Parsing runs without exceptions: bad text gives a discarded value. out is written only after the
// last check, so a failure leaves its old token in place; err may be null.
bool AnalyticsSettings::Parse(const std::string& text, const std::string& file, AnalyticsSettings& out,
                              std::string* err) {
    auto fail = [&](const std::string& what) {
        if (err) *err = file + ": " + what;
        return false;
    };
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("analytics: not valid JSON");
    if (!root.is_object()) return fail("analytics: expected an object");
    const auto it = root.find("appToken");
    if (it == root.end()) return fail("appToken: missing");
    if (!it->is_string() || !IsTokenShape(it->get<std::string>()))
        return fail("appToken: must be 12 lowercase letters and digits");
    out.AppToken = it->get<std::string>();
    return true;
}

bool AnalyticsSettings::LoadFile(const std::filesystem::path& path, AnalyticsSettings& out,
                                 std::string* err) {
    return LoadContentFile(path, path.string(), out, err);
}

bool AnalyticsSettings::Load(const std::filesystem::path& assetDir, std::string* err) {
    return LoadContentOnce(Loaded(), assetDir / "analytics.json", err);
}

const AnalyticsSettings& AnalyticsSettings::Content() {
    return ContentOnce(Loaded());
}
