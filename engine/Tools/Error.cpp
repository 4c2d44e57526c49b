/*
 * Builds error values and passes them to the exception log on request. A null file name or stamp
 * is stored as an empty string. LogNow and ConstructLogged both go through LogException, while the
 * plain constructor logs nothing.
 */
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

namespace Tarnwick {

Error::Error(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp)
    : m_message(message), m_sourceFile(sourceFile ? sourceFile : ""), m_compileStamp(compileStamp ? compileStamp : ""),
      m_line(line) {}

Error Error::ConstructLogged(const std::string& message, const char* sourceFile, unsigned line,
                             const char* compileStamp) {
    Error e(message, sourceFile, line, compileStamp);
    e.LogNow();
    return e;
}

void Error::LogNow() const { LogException(*this); }

void LogException(const Error& error) { ExceptionLog::GetInstance().LogError(error); }

} // namespace Tarnwick
