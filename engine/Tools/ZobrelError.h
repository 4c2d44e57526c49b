#pragma once
#include <string>
#include "Tools/Error.h"

namespace Tarnwick {

// Failure while reading an XML data file; logged as soon as it is built.
class ZobrelError : public Error {
public:
    ZobrelError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);

    // "<parser text>, file processed was <file>"
    static std::string ParseFailureText(const std::string& parserText, const std::string& fileName);
    // The text of an exception thrown while an item was being handled.
    static std::string HandlerFailureText(const std::string& fileName, unsigned long xmlLine, unsigned long xmlColumn);
};

} // namespace Tarnwick
