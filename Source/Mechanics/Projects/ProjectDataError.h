#pragma once
#include <string>
#include "Tools/Error.h"

namespace Build {

// A fault in a project data file (a project, its tutorial companion, the level
// metrics, the info messages): names the element and the file. Written to the
// exception log when built; inside the XML reader it ends the reading with the
// reader's error, which adds the file's line.
class ProjectDataError : public Tarnwick::Error {
public:
    ProjectDataError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);

    // "<reason> (element <ELEMENT> of <file>)"
    static std::string Text(const std::string& element, const std::string& file, const std::string& reason);
};

} // namespace Build
