#pragma once
#include <string>

namespace Tarnwick {

// Compile stamp of the throwing source file, e.g. "Mon Oct  8 17:20:15 2007".
#define TARNWICK_STAMP __TIMESTAMP__
// Builds an error of the given class at the throw site.
#define TARNWICK_ERROR(Class, message) Class((message), __FILE__, __LINE__, TARNWICK_STAMP)

// The engine's exception base. Plain value class, copied when thrown; a plain
// Error never logs. Subclasses that log call LogNow() once their message is final.
class Error {
public:
    Error(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);

    // An Error that is handed to the exception log as soon as it is built.
    static Error ConstructLogged(const std::string& message, const char* sourceFile, unsigned line,
                                 const char* compileStamp);

    const std::string& GetMessage() const { return m_message; }
    const std::string& GetSourceFile() const { return m_sourceFile; }
    const std::string& GetCompileStamp() const { return m_compileStamp; }
    unsigned GetLine() const { return m_line; }

protected:
    void SetMessage(const std::string& message) { m_message = message; }
    void LogNow() const;

private:
    std::string m_message;
    std::string m_sourceFile;
    std::string m_compileStamp;
    std::string m_spare;
    unsigned m_line;
};

// Forwards to the exception log singleton.
void LogException(const Error& error);

} // namespace Tarnwick
