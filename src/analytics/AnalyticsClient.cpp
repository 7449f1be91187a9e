/*
 * Keeps a process-wide flag that Initialize sets before it records the call; nothing here clears
 * it.
 */
#include "analytics/AnalyticsClient.h"

#include "analytics/AnalyticsSink.h"

namespace {
bool g_initialized = false;
}

void AnalyticsClient::Initialize() {
    g_initialized = true;
    AnalyticsSink::Write({{"client", "analytics"}, {"call", "initialize"}});
}

bool AnalyticsClient::Initialized() {
    return g_initialized;
}
