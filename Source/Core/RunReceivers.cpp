/*
 * Clears a messenger of the receivers that a finished run left subscribed, and logs each one.
 */
#include "Core/RunReceivers.h"
#include <cstdio>
#include <string>
#include <vector>
#include "Messenger.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

namespace Build {

size_t RunReceivers::Release(Tarnwick::Messenger& messenger, const char* run) {
    // Held by value, so unsubscribing cannot disturb the loop.
    const std::vector<Tarnwick::IReceiver*> survivors = messenger.GetSubscribers();
    for (Tarnwick::IReceiver* receiver : survivors) {
        char address[32];
        // Only the address is printed; asking the receiver for a name would touch an object that
        // may already be destroyed.
        std::snprintf(address, sizeof address, "%p", static_cast<void*>(receiver));
        Tarnwick::ExceptionLog::GetInstance().LogWarning(std::string("A receiver subscribed during the ") + run +
                                                             " outlived it (at " + address + "); it is unsubscribed",
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
        messenger.Unsubscribe(receiver);
    }
    return survivors.size();
}

} // namespace Build
