#pragma once
#include "Tools/Error.h"

namespace Tarnwick {

// A name looked up in a list of names that may not grow, and not found there.
class ValueNotFoundError : public Error {
public:
    ValueNotFoundError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp)
        : Error(message, sourceFile, line, compileStamp) {}
};

} // namespace Tarnwick
