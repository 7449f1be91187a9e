/*
 * Turns a level event into one JSON object and hands it to the analytics sink; both entry points
 * share the same builder and differ just in the event name.
 */
#include "analytics/PublisherAnalytics.h"

#include "analytics/AnalyticsSink.h"

namespace {
nlohmann::json EventJson(const char* name, const LevelEvent& e) {
    nlohmann::json j = {
        {"client", "publisher"}, {"event", name}, {"level", e.levelNumber}, {"attempt", e.attemptNumber}};
    // Score and reward are optional: when unset, their keys are left out rather than written as
    // null.
    if (e.score) j["score"] = *e.score;
    if (e.reward) {
        nlohmann::json currencies = nlohmann::json::array();
        for (const VirtualCurrency& c : e.reward->product.virtualCurrencies)
            currencies.push_back({{"name", c.name}, {"type", c.type}, {"amount", c.amount}});
        j["reward"] = {{"products", nlohmann::json::array({{{"virtualCurrencies", currencies}}})}};
    }
    return j;
}
}  // namespace

void PublisherAnalytics::LevelStart(const LevelEvent& e) {
    AnalyticsSink::Write(EventJson("level_start", e));
}

void PublisherAnalytics::LevelComplete(const LevelEvent& e) {
    AnalyticsSink::Write(EventJson("level_complete", e));
}
