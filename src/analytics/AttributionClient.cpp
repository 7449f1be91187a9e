/*
 * Keeps a copy of the start configuration and writes its settings as one analytics record. Only a
 * masked form of the token reaches the record and the debug log.
 */
#include "analytics/AttributionClient.h"

#include "analytics/AnalyticsSink.h"
#include "engine/util/Log.h"

namespace {
const char* LevelName(AttributionConfig::LogLevel l) {
    switch (l) {
        case AttributionConfig::LogLevel::Verbose:
            return "verbose";
        case AttributionConfig::LogLevel::Debug:
            return "debug";
        case AttributionConfig::LogLevel::Info:
            return "info";
        case AttributionConfig::LogLevel::Warn:
            return "warn";
        case AttributionConfig::LogLevel::Error:
            return "error";
        case AttributionConfig::LogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "info";
}
}  // namespace

void AttributionClient::Start(const AttributionConfig& config) {
    // From here on Started() is true; another call overwrites the configuration and writes a
    // further record.
    config_ = config;
    const std::string masked = AnalyticsSink::MaskToken(config.appToken);
    AnalyticsSink::Write({
        {"client", "attribution"},
        {"call", "start"},
        {"appToken", masked},
        {"environment",
         config.environment == AttributionConfig::Environment::Production ? "production" : "sandbox"},
        {"allowSuppressLogLevel", config.allowSuppress},
        {"logLevel", LevelName(config.logLevel)},
        {"sendInBackground", config.sendInBackground},
    });
    eng::Log::Debug("attribution started with app token " + masked);
}
