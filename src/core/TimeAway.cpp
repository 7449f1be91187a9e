/*
 * Finds where unpaid time away starts by matching the stored settlement to the session text, and
 * records new settlements.
 */
#include "core/TimeAway.h"

eng::DateTime TimeAway::From(const std::string& sessionText, eng::DateTime session, eng::DateTime now) const {
    if (paidFor.Get() != sessionText) return session;
    const auto text = paidUntil.Get();
    const auto paid = text ? eng::DateTime::Parse(*text) : std::nullopt;
    if (!paid) return session;
    if (*paid > now) {
        paidUntil.Set(now.ToString());
        return now;
    }
    // Session 10:00, paid until 12:00: at 13:00 counting starts from 12:00.
    return *paid > session ? *paid : session;
}

void TimeAway::Settle(const std::string& sessionText, eng::DateTime until) const {
    paidFor.Set(sessionText);
    paidUntil.Set(until.ToString());
}
