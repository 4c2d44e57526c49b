/*
 * Tells whether a rectangle laid over a footprint of the floor below is free, refused or snapped
 * onto it, and saves that footprint.
 */
#include "Construction/Building/StackTemplate.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorInfoRef.h"
#include "Serializer.h"

namespace Build::BuildingConstruction {

int StackTemplate::Match(Rectangle& r, const ISectorInfo& type, int32_t& orientationOut) const {
    const GridPoint centre(int16_t((r.x0 + r.x1) / 2), int16_t((r.z0 + r.z1) / 2));
    if (!zone.IntersectsRectangle(r)) return Free;
    if (!sectorInfo || sectorInfo->GetDefinition().geometry != type.GetDefinition().geometry) return Free;
    if (!zone.ContainsPoint(centre)) return Refused;
    if (!sectorInfo->GetDefinition().IsStackedUnder(type) && !type.GetDefinition().IsStackedOver(*sectorInfo))
        return Refused;
    if (count < 1) return Refused;
    orientationOut = orientation;
    // Normalised on a copy, since matching leaves the template unchanged.
    RectZone normalised(zone);
    normalised.Normalize();
    const Rectangle& first = normalised.GetRectangles().front();
    const bool same = r.GetWidth() == first.GetWidth() && r.GetDepth() == first.GetDepth();
    // A 3 by 5 rectangle also fits a first rectangle of 5 by 3, and then takes over its place and
    // sides.
    const bool turned = r.GetWidth() == first.GetDepth() && r.GetDepth() == first.GetWidth();
    if (!same && !turned) return Refused;
    r = first;
    return Snapped;
}

void StackTemplate::Serialize(Tarnwick::Serializer& s) {
    zone.Serialize(s);
    SerializeSectorInfoRef(s, sectorInfo);
    s.SerializeInt(count);
    s.SerializeInt(orientation);
}

} // namespace Build::BuildingConstruction
