/*
 * Passes the component's setup call on to the analytics start.
 */
#include "analytics/AnalyticsStarter.h"

#include "analytics/Analytics.h"

void AnalyticsStarter::OnSetup() {
    Analytics::InitAnalytics();
}
