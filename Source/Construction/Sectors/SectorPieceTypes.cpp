/*
 * Resolves the lego components that draw one sector type and keeps them as plain numbers. The
 * constructor reads walls and corners from the type's own geometry table first, then doors and
 * windows from its variable-size table, because the wall is the fallback for every opening part.
 * ForPiece then answers from the stored fields without going back to the catalogue.
 */
#include "Construction/Sectors/SectorPieceTypes.h"
#include <memory>
#include "Construction/Geometry/CellWalls.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorBlueprint.h"
#include "Construction/Sectors/SectorBlueprintCatalog.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

SectorPieceTypes::SectorPieceTypes(const ISectorInfo* type) {
    if (!type) return;
    tag = GetSectorCategoryTag(type->GetDefinition().categoryIndex);
    const SectorBlueprintCatalog* catalog = SectorBlueprintCatalog::FindInstance();
    if (!catalog) return;
    // A missing blueprint is reported when raised; the type then draws nothing
    // of its own, and a missing plain table leaves its openings plain walls.
    try {
        const auto own = catalog->GetTableFor(*type, SectorBlueprintCatalog::TypeGeometryKind);
        border = own->GetBorderType();
        convex = own->GetConvexType();
        concave = own->GetConcaveType();
        // Set only after all three reads succeed, so known tells a resolved type from one left at
        // its zeros.
        known = true;
    } catch (const SectorBlueprintCatalog::MissingBlueprint&) {
        return;
    }
    std::shared_ptr<SectorBlueprint> plain;
    try {
        plain = catalog->GetTableFor(*type, SectorBlueprintCatalog::VariableSizeKind);
    } catch (const SectorBlueprintCatalog::MissingBlueprint&) {}
    // Captures border by reference, so it must run after border is read. With border 7, a table
    // giving 0 for DoorInternal makes doorMiddle 7; with no table all six parts become 7.
    auto part = [&](SectorBlueprint::Field field) {
        const LegoComponentType found = plain ? plain->Get(field) : 0;
        return found ? found : border;
    };
    doorStart = part(SectorBlueprint::DoorFirstPart);
    doorMiddle = part(SectorBlueprint::DoorInternal);
    doorEnd = part(SectorBlueprint::DoorSecondPart);
    windowStart = part(SectorBlueprint::WindowFirstPart);
    windowMiddle = part(SectorBlueprint::WindowInternal);
    windowEnd = part(SectorBlueprint::WindowSecondPart);
}

LegoComponentType SectorPieceTypes::ForPiece(int32_t piece) const {
    switch (piece) {
    case CellWalls::DoorStart: return doorStart;
    case CellWalls::DoorMiddle: return doorMiddle;
    case CellWalls::DoorEnd: return doorEnd;
    case CellWalls::WindowStart: return windowStart;
    case CellWalls::WindowMiddle: return windowMiddle;
    case CellWalls::WindowEnd: return windowEnd;
    // Corner components are not handed out here; any piece that is not part of an opening gets the
    // plain wall.
    default: return border;
    }
}

} // namespace Build
