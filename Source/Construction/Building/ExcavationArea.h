#pragma once
#include <cstdint>
#include "Construction/Geometry/RectZone.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The excavation of the building: its footprint on the ground floor, how many
// floors deep it is dug, whether its digging jobs were made (validated) and
// whether it reached the ground water. A stand-in until the excavation comes:
// nothing traces, digs or checks it; the level gives it the site's plot,
// counted as dug.
class ExcavationArea {
public:
    const RectZone& GetFootprint() const { return m_footprint; }
    void SetFootprint(const RectZone& footprint) { m_footprint = RectZone(footprint); }
    int16_t GetDepth() const { return m_depth; }
    void SetDepth(int16_t depth) { m_depth = depth; }
    bool IsValidated() const { return m_validated; }
    void SetValidated(bool validated) { m_validated = validated; }
    bool HasReachedGroundWater() const { return m_groundWater; }
    void SetGroundWaterReached(bool reached) { m_groundWater = reached; }

    // "ExcavationArea", footprint, depth, validated, ground water, "EndExcavationArea".
    void Serialize(Tarnwick::Serializer& serializer);

private:
    RectZone m_footprint;
    int16_t m_depth = 0;
    bool m_validated = false;
    bool m_groundWater = false;
};

} // namespace Build
