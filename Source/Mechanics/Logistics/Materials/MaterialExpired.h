#pragma once
#include <cstdint>
#include <exception>

namespace Build {

class IMaterialStorageUnit;

// Thrown by a stack whose lifetime has run out; the storage that holds it
// catches it and replaces or removes the stack.
class MaterialExpired : public std::exception {
public:
    MaterialExpired(int32_t type, IMaterialStorageUnit* holder, int32_t expiredVersion)
        : type(type), holder(holder), expiredVersion(expiredVersion) {}
    const char* what() const noexcept override { return "material expired"; }

    int32_t type;
    IMaterialStorageUnit* holder;
    int32_t expiredVersion; // the type the stack turns into
};

} // namespace Build
