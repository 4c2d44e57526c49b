#pragma once
#include <string>
#include "Tools/Error.h"

namespace Build::Choices {

// A sheathing type that FinishingsMaterials.xml does not define. Logged when built.
class UnknownSheathingParameters : public Tarnwick::Error {
public:
    UnknownSheathingParameters(const std::string& detail, const char* sourceFile, unsigned line,
                               const char* compileStamp)
        : Error("Unknown Sheathing parameters in architect module (did you forget to define the sector type in "
                "\"Configuration/Construction/\" choices or rules files ?) : " +
                    detail,
                sourceFile, line, compileStamp) {
        LogNow();
    }
};

} // namespace Build::Choices
