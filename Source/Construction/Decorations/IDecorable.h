#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Decorations/DecorationPlacement.h"

namespace Build {

class DecorationComponent;

// A place that decorations can be put on: sectors, their wall windows and
// fixed sectors. Decoration definitions pick their places by the key.
class IDecorable {
public:
    virtual ~IDecorable() = default;
    virtual int16_t GetFloor() const = 0;
    // Decoration ids joined by ";".
    virtual std::string GetDecorationKey() const = 0;
    // Appends where the decoration goes and takes those cells out of the free
    // ones; NoDecorablePosition when nothing is left.
    virtual void PlaceDecoration(const DecorationComponent& decoration,
                                 std::vector<DecorationPlacement>& placements) = 0;
};

} // namespace Build
