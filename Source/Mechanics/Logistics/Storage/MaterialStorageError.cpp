/*
 * Sends the message to the exception log during construction, so the trace is requested even for
 * an error that is caught later.
 */
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Tools/ExceptionLog.h"

namespace Build {

MaterialStorageError::MaterialStorageError(const std::string& message, const char* sourceFile, unsigned line,
                                           const char* compileStamp)
    : Error(message, sourceFile, line, compileStamp) {
    Tarnwick::ExceptionLog::GetInstance().Trace(message);
}

} // namespace Build
