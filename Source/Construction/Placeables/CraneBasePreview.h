#pragma once
#include <cstdint>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Placeables/IPlacable.h"

namespace Build {

class BuildingSite;

// The base of a crane that the player is placing: valid where its allowed
// zone (the free cells off the excavation and its margin) covers it and no
// standing crane reaches its centre. Once placed it shows the base component
// at its corner, records its range with the building site and takes its
// cells off the free ground.
class CraneBasePreview : public IPlacable {
public:
    // What a crane's range adds to its radius, in cells.
    static constexpr int16_t RangeMargin = 13;

    CraneBasePreview(const GridPosition& corner, const GridPoint& size, int32_t component, int32_t layer,
                     int16_t radius, BuildingSite* site);
    CraneBasePreview(const CraneBasePreview&) = default;

    std::unique_ptr<IPlacable> Clone() const override { return std::make_unique<CraneBasePreview>(*this); }
    bool IsPlacementValid() override;
    void OnPlaced() override;

    RectZone& GetAllowedZone() { return m_allowedZone; }
    int16_t GetRadius() const { return m_radius; }

private:
    int16_t m_radius;
    RectZone m_allowedZone;
    BuildingSite* m_site;
};

} // namespace Build
