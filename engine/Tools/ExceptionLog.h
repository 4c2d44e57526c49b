#pragma once
#include <memory>
#include <string>
#include "Tools/Stream.h"

namespace Tarnwick {

class Error;

// Process-wide log of errors and warnings, the file tovl.log in the working folder.
class ExceptionLog : public Stream {
public:
    static ExceptionLog& GetInstance();

    void LogError(const Error& error);
    void LogWarning(const std::string& reason, const char* sourceFile, const char* compileStamp, int line);
    void Trace(const std::string& text);

    // Composed blocks, as they are written to the file.
    static std::string ComposeError(const Error& error);
    static std::string ComposeWarning(const std::string& reason, const char* sourceFile, const char* compileStamp,
                                      int line);

    static const char* FileName() { return "tovl.log"; }

private:
    ExceptionLog();
    void WriteRaw(const std::string& text);
    friend struct std::default_delete<ExceptionLog>;
    ~ExceptionLog() override = default;
};

} // namespace Tarnwick
