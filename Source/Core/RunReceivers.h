#pragma once
#include <cstddef>

namespace Tarnwick {
class Messenger;
}

namespace Build {

// One messenger serves every menu and level run in turn, so whatever a run
// subscribed must be gone once the run is torn down: the next run's posts
// would otherwise reach receivers that no longer exist.
class RunReceivers {
public:
    // Unsubscribes what is still subscribed at the end of a run (without
    // calling it: it may be gone), with a warning in the exception log for
    // each; returns how many there were.
    static size_t Release(Tarnwick::Messenger& messenger, const char* run);
};

} // namespace Build
