/*
 * Hands out the cells of a laid-out landscaping area to decorations. ResetFreeCells copies the
 * area into the free cells, and PlaceDecoration takes cells from that copy until it is empty,
 * leaving the area itself alone. A change made through GetArea therefore does not reach the free
 * cells until the next ResetFreeCells.
 */
#include "Construction/Landscaping/LandscapingZone.h"
#include "Construction/Decorations/DecorationComponent.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/ISiteScene.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Core/Save/GameSerializer.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

LandscapingZone::LandscapingZone(const LandscapingInfo* type, int16_t floor)
    : m_type(type), m_floor(floor), m_key(std::string(KeyPrefix) + ";" + (type ? type->GetName() : std::string())) {}

LandscapingZone::LandscapingZone() : m_type(nullptr), m_floor(0) {}

LandscapingZone::LandscapingZone(const LandscapingZone& other)
    : IDecorable(other), m_type(other.m_type), m_floor(other.m_floor), m_key(other.m_key), m_area(other.m_area),
      m_freeCells(other.m_freeCells) {}

LandscapingZone::~LandscapingZone() {
    ISectorServices& services = ISectorServices::Get();
    if (services.IsDecorableRegistered(*this)) services.UnregisterDecorable(*this);
}

// Clearing first drops the earlier state, so cells already given to decorations are open again
// afterwards.
int16_t LandscapingZone::ResetFreeCells() {
    m_freeCells.Clear();
    m_freeCells.AddZone(m_area);
    m_freeCells.Normalize();
    m_floor = ISiteScene::Get().GetGroundFloor();
    return m_floor;
}

void LandscapingZone::PlaceDecoration(const DecorationComponent& decoration,
                                      std::vector<DecorationPlacement>& placements) {
    if (m_freeCells.IsEmpty()) throw NoDecorablePosition();
    const Orientation orientation = Orientation(Toolbox::RandomInt(0, 4));
    GridPoint footprint(1, 1);
    // A single-cell decoration skips the size look-up and counts as 1 by 1.
    if (!decoration.NeedsSingleCell()) footprint = ISiteScene::Get().GetComponentSize(decoration.GetComponentType(), 1);
    GridPoint cell;
    if (decoration.NeedsSingleCell() || footprint == GridPoint(1, 1)) {
        cell = m_freeCells.GetRandomPoint();
    } else {
        // Facing north or south turns the footprint by a quarter: 2 by 1 is searched as 1 by 2.
        const GridPoint searched = IsNorthOrSouth(orientation) ? GridPoint(footprint.z, footprint.x) : footprint;
        try {
            cell = m_freeCells.FindPlacement(searched);
        } catch (const RectZone::NoPositionFound&) {
            // The zone has free cells but the footprint fits nowhere; callers get the same
            // exception as for an empty zone.
            throw NoDecorablePosition();
        }
    }
    m_freeCells.RemoveCell(cell);
    DecorationPlacement placement;
    placement.x = cell.x;
    placement.z = cell.z;
    placement.orientation = orientation;
    placements.push_back(placement);
}

// Reading and writing share this one sequence, so the order of the fields is the save format.
void LandscapingZone::Serialize(Tarnwick::Serializer& s) {
    s.Mark("LandscapingZone_Begin");
    GameSerializer::Of(s).SerializeLandscapingTypeRef(m_type);
    s.ReadWrite16(m_floor);
    s.ReadWriteString(m_key);
    m_area.Serialize(s);
    m_freeCells.Serialize(s);
    s.Mark("LandscapingZone_End");
}

} // namespace Build
