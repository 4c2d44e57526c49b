/*
 * Builds the workforce data exception, handing its details to the base class and logging it at
 * once.
 */
#include "Mechanics/Workforce/WorkforceDataError.h"

namespace Build {

WorkforceDataError::WorkforceDataError(const std::string& message, const char* sourceFile, unsigned line,
                                       const char* compileStamp)
    : Error(message, sourceFile, line, compileStamp) {
    LogNow();
}

} // namespace Build
