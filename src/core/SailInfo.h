#pragma once

// Salt flag of one order line.
class SailInfo {
  public:
    bool SailActive = false;
    int IndexSelt = 0;

    bool operator==(const SailInfo&) const = default;
};
