#pragma once

namespace Build {

// The cost of an exchange or of a route: a value, or no way at all.
struct HandlingCost {
    float value = 0.0f;
    bool infinite = false;

    HandlingCost() = default;
    HandlingCost(float value, bool infinite = false) : value(value), infinite(infinite) {}

    static const HandlingCost Unreachable;

    // A finite cost is below every infinite one; equal values are not less.
    bool operator<(const HandlingCost& b) const {
        if (b.infinite) return !infinite;
        return !infinite && value < b.value;
    }
    HandlingCost operator+(const HandlingCost& b) const {
        return HandlingCost(value + b.value, infinite || b.infinite);
    }
    bool IsFinite() const { return *this < Unreachable; }
};

} // namespace Build
