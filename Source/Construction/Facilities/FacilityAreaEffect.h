#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Facilities/Facility.h"

namespace Build {

// The water pump: it stands on the excavation's edge and, installed, puts
// wells on the cells within its effect radius (a diamond round its centre:
// radius 1 is the centre alone, 2 the centre and its four neighbours);
// removed, it takes them away again while the excavation still waits for
// its wells. It works while the excavation has reached the ground water.
class FacilityAreaEffect : public Facility {
public:
    FacilityAreaEffect(const GridPosition& corner, const GridPoint& size, int32_t category, int32_t type,
                       int32_t legoSubtype, LegoComponentType componentType, int16_t effectRadius,
                       const std::string& validMesh, const std::string& notValidMesh);
    FacilityAreaEffect(const FacilityAreaEffect& prototype);
    // Uninstalls first while installed.
    ~FacilityAreaEffect() override;

    std::unique_ptr<IPlacable> Clone() const override { return std::make_unique<FacilityAreaEffect>(*this); }
    // Its centre on the border of the excavation's zone.
    bool CanPlace() override;
    void Install() override;
    void Uninstall() override;
    bool IsOperational() const override;
    // The facility, "FacilityAreaEffect_Begin", the radius, "FacilityAreaEffect_End".
    void Serialize(Tarnwick::Serializer& serializer) override;

    int16_t GetEffectRadius() const { return m_radius; }
    // The cells of its floor within the radius, x then z ascending.
    std::vector<GridPosition> GetEffectCells() const;

private:
    // Hands every cell of the effect to the excavation: placed (1) or removed (0).
    void ApplyEffect(bool placed);

    int16_t m_radius;
};

} // namespace Build
