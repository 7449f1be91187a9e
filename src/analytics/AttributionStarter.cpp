#include "analytics/AttributionStarter.h"

#include "analytics/Analytics.h"
#include "engine/Engine.h"

void AttributionStarter::OnSetup() {
    InitAttribution(Analytics::AppToken());
}

void AttributionStarter::InitAttribution(const std::string& appToken) {
    AttributionConfig config(appToken, AttributionConfig::Environment::Production, true);
    config.logLevel = AttributionConfig::LogLevel::Info;
    config.sendInBackground = true;
    eng::GameObject* host = eng::CreateObject("Attribution");
    // The client lives for the whole run, like the app it reports on.
    eng::CurrentEngine().KeepOnLoad(host);
    Analytics::StartAttribution(host, config);
}
