#pragma once
#include "Tools/Error.h"

namespace Tarnwick {
namespace Sound {

// Every failure of the sound manager; written to the exception log when built.
class SoundError : public Error {
public:
    SoundError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);
};

} // namespace Sound
} // namespace Tarnwick
