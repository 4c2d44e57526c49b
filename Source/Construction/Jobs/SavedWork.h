#pragma once
#include <cstdint>
#include <limits>
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

// A real amount as a whole one, toward zero: a value that is no number as 0,
// one out of range as the nearest bound.
template <class Whole>
Whole WholeWorkOf(float real) {
    if (real != real) return 0;
    if (real <= float(std::numeric_limits<Whole>::min())) return std::numeric_limits<Whole>::min();
    if (real >= float(std::numeric_limits<Whole>::max())) return std::numeric_limits<Whole>::max();
    return static_cast<Whole>(real);
}

// A work amount in the save stream: a whole number, or in saves before whole
// amounts came a real.
template <class Whole>
void SerializeWorkAmount(Tarnwick::Serializer& s, Whole& amount) {
    if (s.GetVersion() >= SaveVersion::WholeWorkAmounts) return s.SerializeInt(amount);
    float real = float(amount);
    s.SerializeInt(real);
    amount = WholeWorkOf<Whole>(real);
}

} // namespace Build
