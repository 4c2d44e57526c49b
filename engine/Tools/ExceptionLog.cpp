/*
 * Writes errors, warnings and trace lines to one log file, opened when the log is first asked for.
 * Errors and warnings are composed into a text block before WriteRaw appends it to the stream.
 * WriteRaw swallows whatever the write throws, so code that is already handling an error gets no
 * second one from there.
 */
#include "Tools/ExceptionLog.h"
#include "Tools/Error.h"
#include <boost/format.hpp>

namespace Tarnwick {

namespace {
std::unique_ptr<ExceptionLog>& Instance() {
    static std::unique_ptr<ExceptionLog> log;
    return log;
}
const std::string Separator(121, '=');
} // namespace

ExceptionLog::ExceptionLog() { Open(FileName(), WriteMode); }

ExceptionLog& ExceptionLog::GetInstance() {
    auto& log = Instance();
    // The pointer stays null after a failed open, so the next call tries again.
    if (!log) log.reset(new ExceptionLog()); // a failed open throws and leaves no log behind
    return *log;
}

std::string ExceptionLog::ComposeError(const Error& error) {
    return Separator +
           (boost::format("\r\n\t\t\t\tCaught exception in module %s at line %d compiled %s \r\n Reason is %s \r\n") %
            error.GetSourceFile() % error.GetLine() % error.GetCompileStamp() % error.GetMessage())
               .str();
}

std::string ExceptionLog::ComposeWarning(const std::string& reason, const char* sourceFile, const char* compileStamp,
                                         int line) {
    // Null pointers become empty strings because boost::format streams its arguments, and a null
    // char pointer must not be streamed.
    return Separator +
           (boost::format("\r\n\t\t\t\tWarning in module %s at line %d compiled %s \r\n Reason is %s \r\n") %
            (sourceFile ? sourceFile : "") % line % (compileStamp ? compileStamp : "") % reason)
               .str();
}

void ExceptionLog::WriteRaw(const std::string& text) {
    if (!IsOpen()) return;
    try {
        ReadWrite(const_cast<char*>(text.data()), text.size());
        // Flushed after each entry, so that it does not wait in the stream's buffer if the program
        // dies soon after.
        Flush();
    } catch (...) {
        // logging never throws
    }
}

void ExceptionLog::LogError(const Error& error) { WriteRaw(ComposeError(error)); }

void ExceptionLog::LogWarning(const std::string& reason, const char* sourceFile, const char* compileStamp, int line) {
    WriteRaw(ComposeWarning(reason, sourceFile, compileStamp, line));
}

void ExceptionLog::Trace(const std::string& text) { WriteRaw(text + "\r\n"); }

} // namespace Tarnwick
