/*
 * Text composes the message that goes to the constructor, and the constructor logs the error while
 * it is being built, so even a caught error leaves a trace.
 */
#include "Mechanics/Projects/ProjectDataError.h"

namespace Build {

ProjectDataError::ProjectDataError(const std::string& message, const char* sourceFile, unsigned line,
                                   const char* compileStamp)
    : Error(message, sourceFile, line, compileStamp) {
    LogNow();
}

std::string ProjectDataError::Text(const std::string& element, const std::string& file, const std::string& reason) {
    return reason + " (element " + element + " of " + file + ")";
}

} // namespace Build
