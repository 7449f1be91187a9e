#pragma once
#include <string>

#include "core/StoredKeys.h"
#include "engine/storage/DateTime.h"

// Time away counts from "LastSession". A run killed after its time away was paid leaves
// "LastSession" as it was, so each payer also keeps up to when it settled and which
// "LastSession" that was: while "LastSession" still reads the same, counting starts at the
// settlement. Any new "LastSession" (a later session, or a hand edit) counts from itself again.
struct TimeAway {
    const TextKey& paidFor;    // the "LastSession" text the settlement was made against
    const TextKey& paidUntil;  // up to when that time away was paid

    // Where the time away to pay now starts. A settlement ahead of the clock (the clock went
    // back) leaves nothing to pay and is moved to now.
    eng::DateTime From(const std::string& sessionText, eng::DateTime session, eng::DateTime now) const;
    void Settle(const std::string& sessionText, eng::DateTime until) const;
};
