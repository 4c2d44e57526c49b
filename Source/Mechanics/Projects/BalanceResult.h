#pragma once

namespace Build {

// The judgement of a finished project: the budget, delay and quality
// satisfactions, and a flag that is -1 when budget and delay were left out
// (then the three are 0) and 0 otherwise.
struct BalanceResult {
    int budget = 0;
    int delay = 0;
    int quality = 0;
    int flag = 0;

    // The sum of the three, or the flag when it is not 0.
    int GetTotal() const { return flag != 0 ? flag : budget + delay + quality; }
};

} // namespace Build
