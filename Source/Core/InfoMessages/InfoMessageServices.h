#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace Build {

class InfoMessage;

// What info messages ask of the running game: the wall clock and the in-game
// interface, which hands messages to their advisors. The interface fills in
// its part while it exists; tests set their own. Unset, the clock is the
// system's and messages reach no advisor.
struct InfoMessageServices {
    // Seconds of wall-clock time.
    std::function<int64_t()> wallClock;
    // Shows a sent message at its advisor; answers whether it was shown.
    std::function<bool(const std::shared_ptr<InfoMessage>&)> deliver;
    // Removes an advisor's messages of an id (-1: all of them).
    std::function<void(int32_t advisor, int32_t id)> hideAdvisorMessages;

    int64_t Now() const;

    static InfoMessageServices& Get();
};

} // namespace Build
