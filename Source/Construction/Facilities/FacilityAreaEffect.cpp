/*
 * Ties a facility to the excavation: it must stand on the edge of the dug area, and as a water
 * pump it reports the cells within its radius to the excavation on Install and again on Uninstall.
 * The excavation is looked up anew each time, and without one the facility cannot be placed, is
 * not operational and has no effect.
 */
#include "Construction/Facilities/FacilityAreaEffect.h"
#include <cstdlib>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Serializer.h"

namespace Build {

namespace {
std::shared_ptr<ExcavationArea> Excavation() {
    using BuildingConstruction::BuildingManager;
    return BuildingManager::HasInstance() ? BuildingManager::GetInstance().GetExcavationArea() : nullptr;
}
} // namespace

FacilityAreaEffect::FacilityAreaEffect(const GridPosition& corner, const GridPoint& size, int32_t category,
                                       int32_t type, int32_t legoSubtype, LegoComponentType componentType,
                                       int16_t effectRadius, const std::string& validMesh,
                                       const std::string& notValidMesh)
    : Facility(corner, size, category, type, legoSubtype, componentType, GridPoint(0, 0), validMesh, notValidMesh),
      m_radius(effectRadius) {}

FacilityAreaEffect::FacilityAreaEffect(const FacilityAreaEffect& prototype)
    : Facility(prototype), m_radius(prototype.m_radius) {}

FacilityAreaEffect::~FacilityAreaEffect() {
    // The qualified call suits a destructor, where overrides of a further derived class are
    // already gone. The base destructor would only unsubscribe, leaving ground and wells as they
    // were; after Release this is skipped.
    if (IsInstalled()) FacilityAreaEffect::Uninstall();
}

// This replaces the base rule: neither the ground floor nor the allowed zone is tested, only
// whether the centre lies on the border of the dug area widened by its slope margin.
bool FacilityAreaEffect::CanPlace() {
    auto excavation = Excavation();
    if (!excavation) return false;
    RectZone dug;
    excavation->AddFootprintTo(dug, ExcavationArea::GetSlopeMargin(excavation->GetKind()));
    dug.Normalize();
    return dug.IsBorderPoint(GetCentre().ToPoint());
}

void FacilityAreaEffect::Install() {
    Facility::Install();
    if (GetType() == WaterPump) ApplyEffect(true);
}

void FacilityAreaEffect::Uninstall() {
    Facility::Uninstall();
    if (GetType() == WaterPump) ApplyEffect(false);
}

bool FacilityAreaEffect::IsOperational() const {
    auto excavation = Excavation();
    return excavation && excavation->HasReachedGroundWater();
}

std::vector<GridPosition> FacilityAreaEffect::GetEffectCells() const {
    std::vector<GridPosition> cells;
    const GridPosition centre = GetCentre();
    // The cells form a diamond, not a square: radius 2 gives the centre and its 4 neighbours,
    // radius 1 the centre alone, radius 0 none.
    for (int x = centre.x - m_radius; x <= centre.x + m_radius; ++x)
        for (int z = centre.z - m_radius; z <= centre.z + m_radius; ++z)
            if (std::abs(x - centre.x) + std::abs(z - centre.z) < m_radius)
                cells.emplace_back(int16_t(x), GetFloor(), int16_t(z));
    return cells;
}

// Once the excavation has all its wells, taking the pump away changes nothing.
void FacilityAreaEffect::ApplyEffect(bool placed) {
    auto excavation = Excavation();
    if (!excavation || (!placed && !excavation->AreWellsPending())) return;
    for (const GridPosition& cell : GetEffectCells()) excavation->OnWellChanged(cell, placed);
}

void FacilityAreaEffect::Serialize(Tarnwick::Serializer& s) {
    Facility::Serialize(s);
    s.Mark("FacilityAreaEffect_Begin");
    s.ReadWrite16(m_radius);
    s.Mark("FacilityAreaEffect_End");
}

} // namespace Build
