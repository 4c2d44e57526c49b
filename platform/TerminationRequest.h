#pragma once

namespace Platform {

// SIGTERM, SIGINT and SIGHUP ask the program to end the way its own Quit does:
// the signal handler only notes the request, and the main loop takes it at
// its next frame. A second such signal ends the process at once.
class TerminationRequest {
public:
    static void Install();
    // The signal that asked, 0 while none did.
    static int GetSignal();
    // Forgets a request (for tests).
    static void Clear();
};

} // namespace Platform
