#pragma once

namespace Build {

// The debug console's hold on the workers' morale: while on, every worker's
// motivation is set to the percentage at its next morale update.
struct MoraleLock {
    bool on = false;
    float percentage = 1.0f;

    // The program's one lock.
    static MoraleLock& Get() {
        static MoraleLock lock;
        return lock;
    }
};

} // namespace Build
