#pragma once
#include <string>
#include "Tools/Error.h"

namespace Build {

// A storage that cannot do what a transaction asks of it. Handed to the
// exception log's trace channel when built.
class MaterialStorageError : public Tarnwick::Error {
public:
    MaterialStorageError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);
};

} // namespace Build
