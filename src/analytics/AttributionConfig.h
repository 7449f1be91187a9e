/*
 * Holds the settings of an attribution start as plain values, which the client copies and reports.
 */
#pragma once
#include <string>

// How the attribution client is started.
struct AttributionConfig {
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

    AttributionConfig(std::string token, Environment env, bool allowSuppressLogLevel)
        : appToken(std::move(token)), environment(env), allowSuppress(allowSuppressLogLevel) {}

    std::string appToken;
    Environment environment = Environment::Production;
    bool allowSuppress = false;
    // The constructor takes no argument for this field or the next; a caller that wants other
    // values assigns them afterwards.
    LogLevel logLevel = LogLevel::Info;
    bool sendInBackground = false;
};
