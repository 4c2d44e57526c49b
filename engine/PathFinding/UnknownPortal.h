#pragma once
#include <string>
#include "Tools/Error.h"

namespace Tarnwick {
namespace PathFinding {

// A portal, or a portal index, that the path finder's list does not hold. Logged when built.
class UnknownPortal : public Error {
public:
    UnknownPortal(const std::string& message, const char* file, unsigned line, const char* stamp)
        : Error(message, file, line, stamp) {
        LogNow();
    }
};

} // namespace PathFinding
} // namespace Tarnwick
