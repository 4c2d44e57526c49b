/*
 * Places one fixed-size sector on a floor, draws its marks on the blueprint layer and saves it. A
 * move goes through SetPosition, which asks the floor's SectorGrid by way of UpdatePlacement and
 * keeps the answer as the fitted rectangle and orientation. These two stand beside the item's own
 * footprint and orientation until SetPosition takes them over. The mark state remembers which
 * marks were shown last, so that ShowMarks can draw the same kind again. Place ends the move: it
 * cancels the previews, shows the marks and opens the cell that PlaceDecoration may take.
 */
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Placeables/IPlacablePlanGraphicsMesh.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/SectorBlueprintCatalog.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Serializer.h"

namespace Build {

namespace {
// Same order as MarkType: the constructor fills m_markTypes[i] from MarkFields[i], and GetMarkType
// reads by enumerator. Saved items store their types in this order too, so both lists must change
// together.
const SectorBlueprint::Field MarkFields[SectorFixed::MarkTypeCount] = {
    SectorBlueprint::NotOk,
    SectorBlueprint::Border,
    SectorBlueprint::ArrowOk,
    SectorBlueprint::ArrowFirstPartOk,
    SectorBlueprint::ArrowSecondPartOk,
    SectorBlueprint::ArrowBorderFirstPartOk,
    SectorBlueprint::ArrowBorderSecondPartOk,
    SectorBlueprint::ArrowCornerFirstPartOk,
    SectorBlueprint::ArrowCornerSecondPartOk,
};

bool IsSideDirection(int32_t direction) {
    return direction == LegoDirections::North || direction == LegoDirections::East ||
           direction == LegoDirections::South || direction == LegoDirections::West;
}

std::unique_ptr<IPlacablePlanGraphics> PlacementMeshes(const SectorDefinition& d) {
    return std::make_unique<IPlacablePlanGraphicsMesh>(RoomLayer::Blueprint, false, d.placementMeshOk,
                                                       !d.placementMeshOk.empty(), d.placementMeshNotOk,
                                                       !d.placementMeshNotOk.empty());
}
} // namespace

SectorFixed::SectorFixed(ISectorInfo& type, const GridPosition& corner)
    : ISector(&type, corner.floor),
      IPlacable(corner, type.GetDefinition().size, NoComponent, RoomLayer::Blueprint, false) {
    SetPlanGraphics(PlacementMeshes(type.GetDefinition()));
    // A blueprint the catalogue lacks has been reported where the look-up failed.
    if (const SectorBlueprintCatalog* catalog = SectorBlueprintCatalog::FindInstance()) try {
            // The mark types start at 0. When the blueprint is missing here they stay 0 and the
            // item is made all the same.
            const auto table = catalog->GetTableFor(type, SectorBlueprintCatalog::FixedSizeKind);
            for (size_t i = 0; i < m_markTypes.size(); ++i) m_markTypes[i] = table->Get(MarkFields[i]);
        } catch (const SectorBlueprintCatalog::MissingBlueprint&) {}
    // Until the grid has been asked, the fitted place is the item's own.
    m_fittedRectangle = GetFootprint();
    m_fittedOrientation = GetOrientation();
}

SectorFixed::SectorFixed() : ISector(nullptr, 0), m_fittedOrientation(NoOrientation) {
    SetPositionRaw(GridPosition(-1, -1, -1));
    m_fittedRectangle = GetFootprint();
}

SectorFixed::~SectorFixed() {
    ISectorServices& services = ISectorServices::Get();
    // An item can die without ever having been registered, hence the question first.
    if (services.IsDecorableRegistered(*this)) services.UnregisterDecorable(*this);
}

bool SectorFixed::ContainsPoint(int16_t x, int16_t z) const { return GetFootprint().HoldsCell(x, z); }

void SectorFixed::PlaceDecoration(const DecorationComponent&, std::vector<DecorationPlacement>& placements) {
    // Place opens a single cell and the first decoration removes it, so a second one ends in this
    // exception.
    if (m_freeCells.IsEmpty()) throw NoDecorablePosition();
    const Rectangle r = GetFootprint();
    DecorationPlacement placement;
    placement.x = r.x0;
    placement.z = r.z0;
    placements.push_back(placement);
    m_freeCells.RemoveCell(GridPoint(r.x0, r.z0));
}

// ---- placement

bool SectorFixed::UpdatePlacement(bool commit) {
    auto grid = BuildingConstruction::BuildingManager::GetInstance().GetSectorGrid(GetFloor());
    Rectangle rectangle = m_fittedRectangle;
    int32_t orientation = m_fittedOrientation;
    // The grid gets the fitted values and may hand back others through the same two variables.
    const bool accepted = grid->CanPlaceFixedSector(*this, rectangle, orientation);
    // An answer that names no side is dropped for the item's present footprint and orientation.
    if (!IsSideDirection(orientation)) {
        rectangle = GetFootprint();
        orientation = GetOrientation();
    }
    if (commit && accepted) SetFitted(rectangle, orientation);
    // After an accepted commit both comparisons hold, so the result is true. Without a commit, an
    // accepted answer that differs from the fitted place, say x 5 instead of x 4, gives false and
    // changes nothing.
    return accepted && rectangle == m_fittedRectangle && orientation == m_fittedOrientation;
}

bool SectorFixed::SetPosition(const GridPosition& centre) {
    // The grid judges the fitted rectangle, so that moves to the wanted centre first. On a refusal
    // it stays there, and the item follows to the same centre.
    SetFitted(GetFootprintAt(centre.ToPoint()), GetOrientation());
    if (!UpdatePlacement(true)) return IPlacable::SetPosition(centre);
    const Rectangle fitted = m_fittedRectangle;
    SetOrientation(m_fittedOrientation);
    // The centre is rounded to a whole cell: a rectangle from x 10 to x 13 gives 23 / 2 = 11.
    return IPlacable::SetPosition(
        GridPosition(int16_t((fitted.x0 + fitted.x1) / 2), centre.floor, int16_t((fitted.z0 + fitted.z1) / 2)));
}

// ---- marks

int32_t SectorFixed::GetTag() const {
    const ISectorInfo* type = GetSectorType();
    return GetSectorCategoryTag(type ? type->GetDefinition().categoryIndex : SectorCategories::None);
}

void SectorFixed::MarkFootprint(LegoComponentType kind, bool preview) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    // Without lego nodes nothing is drawn, yet the callers have already changed m_markState.
    if (!legos) return;
    const Rectangle r = GetFootprint();
    const int32_t tag = GetTag();
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) {
            ILego& lego =
                legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), RoomLayer::Blueprint);
            if (preview)
                lego.SetPreviewComponent(tag, kind, LegoDirections::Unspecified);
            else
                lego.SetComponent(tag, kind, LegoDirections::Unspecified);
        }
}

void SectorFixed::ShowPlacementMarks() {
    m_markState = NotOkMarks;
    // Drawn as previews in every case; the argument of ShowMarks reaches the footprint marks
    // alone.
    MarkFootprint(GetMarkType(NotOk), true);
}

void SectorFixed::ShowFootprintMarks(bool preview) {
    m_markState = OkMarks;
    MarkFootprint(GetMarkType(Border), preview);
}

void SectorFixed::ShowMarks(bool preview) {
    if (m_markState == NotOkMarks)
        ShowPlacementMarks();
    else
        ShowFootprintMarks(preview);
}

void SectorFixed::ClearMarks(bool cancel, const Rectangle& r, SectorCategory category) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    if (!legos) return;
    LegoComponentType border = 0;
    // Cancelling a preview needs no border type, so the catalogue is not asked. If the look-up
    // fails for a removal, border stays 0.
    const SectorBlueprintCatalog* catalog = cancel ? nullptr : SectorBlueprintCatalog::FindInstance();
    if (catalog) try {
            border = catalog->GetBorderType(category, SectorBlueprintCatalog::VariableSizeKind);
        } catch (const SectorBlueprintCatalog::MissingBlueprint&) {}
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) {
            ILego& lego =
                legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), RoomLayer::Blueprint);
            if (cancel) {
                lego.CancelPreview();
                continue;
            }
            lego.RemoveCurrentComponent();
            lego.SetComponent(GetSectorCategoryTag(category), border, LegoDirections::Unspecified);
        }
}

void SectorFixed::ClearMarksIfPlaced() {
    if (m_markState != OkMarks && m_markState != NotOkMarks) return;
    const ISectorInfo* type = GetSectorType();
    ClearMarks(false, GetFootprint(), type ? type->GetDefinition().categoryIndex : SectorCategories::Empty);
}

void SectorFixed::Place() {
    // The cancel comes before ShowMarks, since cancelling afterwards would work on the marks just
    // shown.
    ClearMarks(true, GetFootprint(), SectorCategories::Empty);
    ShowMarks(false);
    const Rectangle r = GetFootprint();
    // Far edges are excluded, so a corner at (3, 5) gives the rectangle (3, 5) to (4, 6), which is
    // one cell.
    m_freeCells.AddRectangle(Rectangle(r.x0, r.z0, int16_t(r.x0 + 1), int16_t(r.z0 + 1)));
}

void SectorFixed::Show() { ISectorServices::Get().ShowFixedSector(*this); }

void SectorFixed::RestoreCells(const Rectangle& rectangle, SectorCategory category) {
    ISectorServices::Get().RestoreCells(*this, rectangle, category);
}

void SectorFixed::SetPlanVisible(bool visible) { ISectorServices::Get().SetFixedSectorPlanVisible(*this, visible); }

// ---- save

void SectorFixed::Serialize(Tarnwick::Serializer& s) {
    s.Mark("SectorFixed");
    ISector::Serialize(s);
    IPlacable::Serialize(s);
    s.SerializeInt(m_markState);
    s.ReadWriteString(m_text);
    m_freeCells.Serialize(s);
    for (LegoComponentType& type : m_markTypes) s.SerializeInt(type);
    s.Mark("EndSectorFixed");
    // The fitted values are not in the save; they are taken from the footprint and orientation
    // that the bases have just read.
    if (s.IsReading()) SetFitted(GetFootprint(), GetOrientation());
}

} // namespace Build
