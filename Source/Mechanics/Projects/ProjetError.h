#pragma once
#include <string>
#include "Tools/Error.h"

namespace Build {

// A project's balance that cannot be shown: a star count outside 0 to 5.
// Written to the exception log when built.
class ProjetError : public Tarnwick::Error {
public:
    // Where the balance is made, as the error names it.
    static constexpr const char* SourceFile = "Source\\Mechanics\\ProjectManager";

    ProjetError(const std::string& message, unsigned line, const char* compileStamp);
};

} // namespace Build
