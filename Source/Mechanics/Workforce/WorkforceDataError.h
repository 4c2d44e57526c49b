#pragma once
#include <string>
#include "Tools/Error.h"

namespace Build {

// A fault in a workforce data file (workers, bonuses, crew orders, work
// models, advisors, crew icons) or a look-up of a key the file did not give.
// Written to the exception log when built; the XML reader adds the file and
// line of the element being read.
class WorkforceDataError : public Tarnwick::Error {
public:
    WorkforceDataError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);
};

} // namespace Build
