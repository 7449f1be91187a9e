/*
 * Forwards start-up, attribution and level events to the classes that handle them, keeping no
 * state here.
 */
#include "analytics/Analytics.h"

#include "analytics/AnalyticsClient.h"
#include "analytics/AnalyticsSettings.h"
#include "analytics/AttributionClient.h"
#include "analytics/PublisherAnalytics.h"
#include "core/GameEnv.h"
#include "engine/object/GameObject.h"

// A non-empty GameEnv token overrides the one in the settings content.
std::string Analytics::AppToken() {
    const std::string& t = GameEnv::AnalyticsToken();
    return t.empty() ? AnalyticsSettings::Content().AppToken : t;
}

// Does nothing on a null host. A repeat call reuses the host's client and starts it again.
void Analytics::StartAttribution(eng::GameObject* host, const AttributionConfig& config) {
    if (!host) return;
    AttributionClient* client = host->GetComponent<AttributionClient>();
    if (!client) client = host->AddComponent<AttributionClient>();
    client->Start(config);
}

void Analytics::InitAnalytics() {
    AnalyticsClient::Initialize();
}

void Analytics::LevelStart(const LevelEvent& e) {
    PublisherAnalytics::LevelStart(e);
}

void Analytics::LevelComplete(const LevelEvent& e) {
    PublisherAnalytics::LevelComplete(e);
}
