#pragma once
#include <string>
#include "Tools/Error.h"

namespace Build {

// A fault in a logistics data file (the material catalogue, an actor model):
// names the element and the file. Written to the exception log when built.
class LogisticsDataError : public Tarnwick::Error {
public:
    LogisticsDataError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);

    // "<reason> (element <ELEMENT> of <file>)"
    static std::string Text(const std::string& element, const std::string& file, const std::string& reason);
};

} // namespace Build
