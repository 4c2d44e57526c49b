/*
 * Passes the fixed SourceFile to the base, then logs at once.
 */
#include "Mechanics/Projects/ProjetError.h"

namespace Build {

ProjetError::ProjetError(const std::string& message, unsigned line, const char* compileStamp)
    : Error(message, SourceFile, line, compileStamp) {
    LogNow();
}

} // namespace Build
