#pragma once
#include <array>
#include <cstdint>

namespace Build {

// The quality of the sectors of one type: the area-weighted mean of their
// scores (3 qualities x 9 key factors, index quality x 9 + key factor), the
// type's quality weights and the area they cover.
struct QualityRecord {
    static constexpr int QualityCount = 3;
    static constexpr int KeyFactorCount = 9;

    std::array<float, QualityCount * KeyFactorCount> scores{};
    std::array<float, KeyFactorCount> weights{};
    uint32_t totalArea = 0;
};

} // namespace Build
