/*
 * Builds a sound error on Error and logs it at once, caught or not.
 */
#include "Sound/SoundError.h"

namespace Tarnwick {
namespace Sound {

SoundError::SoundError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp)
    : Error(message, sourceFile, line, compileStamp) {
    LogNow();
}

} // namespace Sound
} // namespace Tarnwick
