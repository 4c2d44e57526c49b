#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Serializer.h"

namespace Build {

SectorFixed::SectorFixed(ISectorInfo& type, const GridPosition& corner, LegoDirection direction)
    : ISector(&type, corner.floor), m_size(type.GetDefinition().size), m_direction(direction) {
    m_position = GridPosition(int16_t(corner.x + m_size.x / 2), corner.floor, int16_t(corner.z + m_size.z / 2));
}

SectorFixed::SectorFixed()
    : ISector(nullptr, 0), m_position(-1, -1, -1), m_size(-1, -1), m_direction(LegoDirections::None) {}

SectorFixed::~SectorFixed() {
    ISectorServices& services = ISectorServices::Get();
    if (services.IsDecorableRegistered(*this)) services.UnregisterDecorable(*this);
}

Rectangle SectorFixed::GetPlacementRectangle() const {
    const int16_t left = int16_t(m_position.x - m_size.x / 2), top = int16_t(m_position.z - m_size.z / 2);
    return Rectangle(left, top, int16_t(left + m_size.x), int16_t(top + m_size.z));
}

bool SectorFixed::ContainsPoint(int16_t x, int16_t z) const { return GetPlacementRectangle().HoldsCell(x, z); }

void SectorFixed::AddDecorationCell() {
    const Rectangle r = GetPlacementRectangle();
    m_freeCells.AddRectangle(Rectangle(r.x0, r.z0, int16_t(r.x0 + 1), int16_t(r.z0 + 1)));
}

void SectorFixed::PlaceDecoration(const DecorationComponent&, std::vector<DecorationPlacement>& placements) {
    if (m_freeCells.IsEmpty()) throw NoDecorablePosition();
    const Rectangle r = GetPlacementRectangle();
    DecorationPlacement placement;
    placement.x = r.x0;
    placement.z = r.z0;
    placements.push_back(placement);
    m_freeCells.RemoveCell(GridPoint(r.x0, r.z0));
}

void SectorFixed::Serialize(Tarnwick::Serializer& s) {
    s.Mark("SectorFixed");
    ISector::Serialize(s);
    s.ReadWrite16(m_position.x);
    s.ReadWrite16(m_position.floor);
    s.ReadWrite16(m_position.z);
    s.ReadWrite16(m_size.x);
    s.ReadWrite16(m_size.z);
    s.SerializeInt(m_direction);
    s.ReadWriteString(m_text);
    m_freeCells.Serialize(s);
    s.Mark("EndSectorFixed");
}

void SectorFixed::Show() { ISectorServices::Get().ShowFixedSector(*this); }

void SectorFixed::RestoreCells(const Rectangle& rectangle, SectorCategory category) {
    ISectorServices::Get().RestoreCells(*this, rectangle, category);
}

void SectorFixed::SetPlanVisible(bool visible) { ISectorServices::Get().SetFixedSectorPlanVisible(*this, visible); }

} // namespace Build
