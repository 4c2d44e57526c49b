#pragma once
#include "Tools/Error.h"

namespace Tarnwick {

// A receiver subscribed twice or unsubscribed without being subscribed. Logged when built.
class MessengerError : public Error {
public:
    MessengerError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp)
        : Error(message, sourceFile, line, compileStamp) {
        LogNow();
    }
};

} // namespace Tarnwick
