#pragma once
#include <cstdint>
#include "Tools/Error.h"

namespace Build::Choices {

// A choice set, an option of a set or a value of an option that does not exist.
// Logged when built.
class UnknownChoiceParameters : public Tarnwick::Error {
public:
    UnknownChoiceParameters(int32_t set, const char* sourceFile, unsigned line, const char* compileStamp);
    UnknownChoiceParameters(int32_t set, int32_t option, const char* sourceFile, unsigned line,
                            const char* compileStamp);
    UnknownChoiceParameters(int32_t set, int32_t option, int32_t value, const char* sourceFile, unsigned line,
                            const char* compileStamp);
};

} // namespace Build::Choices

// Builds the error at the throw site: UNKNOWN_CHOICE(set), (set, option) or (set, option, value).
#define UNKNOWN_CHOICE(...) Build::Choices::UnknownChoiceParameters(__VA_ARGS__, __FILE__, __LINE__, TARNWICK_STAMP)
