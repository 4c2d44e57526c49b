/*
 * Keeps the sectors of one floor: it traces and erases them, answers look-ups, runs the floor's
 * supply areas, posts the building jobs and saves the whole. Every building zone has its own
 * SectorArea, and the queries walk these areas in order. Tracing changes the areas' sector lists
 * first, then rebuilds their cell indexes and at last redraws walls and marks, as each step builds
 * on the one before. The fixed sectors in m_fixedSectors are held by the grid itself, apart from
 * those lists; when one is removed, its footprint goes back to the ring zone. Validate turns the
 * traced floor into job messages once.
 */
#include "Construction/Sectors/SectorGrid.h"
#include <algorithm>
#include <cmath>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/NoSectorFound.h"
#include "Construction/Sectors/SectorBlueprintCatalog.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/SectorJobMessage.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "Mechanics/Projects/NoSectorInfoWithThisName.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Settings.h"

namespace Build {

namespace {
// Handling categories M1 to M5, then Waste.
constexpr std::array<bool, HandlingCategoryCount> FirstDefaultCategories = {true, true, true, true, true, false};
// Same slots as above, so this area takes M2, M4 and Waste. M2 and M4 are accepted by both areas,
// Waste by the second alone.
constexpr std::array<bool, HandlingCategoryCount> SecondDefaultCategories = {false, true, false, true, false, true};
// An exclusive limit in cells: an area 5000 cells away or more is passed over.
constexpr int SupplyAreaSearchDistance = 5000;

Project* CurrentProject() { return ProjectManager::GetInstance().GetCurrentProject(); }

Logistics& LevelLogistics() { return LogisticsServices::Get().RequireLogistics("A floor's supply areas"); }
} // namespace

// Both supply areas must exist before loading, because Serialize reads straight into them.
SectorGrid::SectorGrid()
    : m_firstSupplyArea(std::make_unique<SupplyArea>(LevelLogistics(), false, true)),
      m_secondSupplyArea(std::make_unique<SupplyArea>(LevelLogistics(), true, false)) {
    SetDefaultCategories();
}

SectorGrid::SectorGrid(const ZoneList& zones, int16_t floor)
    : m_floorZones(zones), m_floor(floor), m_groundFloor(ISiteScene::Get().GetGroundFloor()),
      m_firstSupplyArea(std::make_unique<SupplyArea>(LevelLogistics(), false, true)),
      m_secondSupplyArea(std::make_unique<SupplyArea>(LevelLogistics(), true, false)) {
    TakeEmptyTypes();
    // One area for each zone; Serialize holds a loaded floor to the same count.
    for (size_t i = 0; i < m_floorZones.size(); ++i) m_areas.push_back(std::make_shared<SectorArea>(floor));
    const bool ground = floor == m_groundFloor;
    for (const RectZone& zone : m_floorZones) {
        RectZone grown(zone);
        // On the ground floor the zone grows by RingWidth before it joins m_floorZone, and the
        // ring gets the grown zone less the zone itself. On another floor the zone joins unchanged
        // and the ring stays empty.
        if (ground) grown.Inflate(RingWidth);
        m_floorZone.AddZone(grown);
        if (ground) {
            m_ringZone.AddZone(grown);
            m_ringZone.RemoveZone(zone);
        }
    }
    // Runs after the loop because it works on the finished ring.
    m_ringZone.ComputeOrientationCells(floor);
    FillDefaultSupplyArea();
    SetDefaultCategories();
}

SectorGrid::~SectorGrid() = default;

void SectorGrid::TakeEmptyTypes() {
    m_outsideMark = SectorBlueprintCatalog::GetEmptySectorOutsideMark();
    // A catalogue that lacks the blueprint has reported it; the marks then stay unknown.
    const SectorBlueprintCatalog* catalog = SectorBlueprintCatalog::FindInstance();
    // The outside mark is already set at this point, as it does not need a catalogue instance.
    if (!catalog) return;
    try {
        const auto kind = SectorBlueprintCatalog::VariableSizeKind;
        // The three types are taken one after the other: if the convex type is missing, the border
        // type is kept and the last two stay as they were.
        m_borderType = catalog->GetBorderType(SectorCategories::Empty, kind);
        m_convexType = catalog->GetConvexType(SectorCategories::Empty, kind);
        m_concaveType = catalog->GetConcaveType(SectorCategories::Empty, kind);
    } catch (const SectorBlueprintCatalog::MissingBlueprint&) {}
}

void SectorGrid::SetDefaultCategories() {
    m_firstSupplyArea->SetAcceptedCategories(FirstDefaultCategories);
    m_secondSupplyArea->SetAcceptedCategories(SecondDefaultCategories);
}

// The zones' innermost cells, the farthest from the corners first, on this floor.
void SectorGrid::FillDefaultSupplyArea() {
    // The limit counts for each zone, not for the floor: with a limit of 4, a floor of two zones
    // can start with 8 units. A limit of 0 or less adds none.
    const int blocks = Tarnwick::Settings::GetInstance().GetInt(SupplyAreaBlocksKey, DefaultSupplyAreaBlocks);
    for (const RectZone& given : m_floorZones) {
        // Works on a copy, since computing the orientation cells changes the zone and the floor's
        // own zones must stay as given.
        RectZone zone(given);
        if (zone.GetCellSet(Orientations::Inner).empty()) zone.ComputeOrientationCells(m_floor);
        std::vector<std::pair<GridPosition, int16_t>> cells;
        for (const GridPosition& cell : zone.GetCellSet(Orientations::Inner)) {
            int16_t distance = 0;
            zone.GetDistanceToCorners(cell, distance);
            cells.emplace_back(GridPosition(cell.x, m_floor, cell.z), distance);
        }
        // Descending by distance, with ties left in the order of the cell set. Distances 2, 5 and
        // 5 with a limit of 2 give the two cells at distance 5, the same ones on every run.
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (size_t i = 0; i < cells.size() && int(i) < blocks; ++i) m_firstSupplyArea->AddUnit(cells[i].first);
    }
}

// ---- the floor's sectors

const std::shared_ptr<Sector>& SectorGrid::GetSectorAt(const GridPoint& cell) const {
    // An area without a sector at the cell throws, which here just means that the next one is
    // asked. The exception reaches the caller once all areas have failed; FindSectorAt is the form
    // that reports this by false.
    for (const auto& area : m_areas) {
        try {
            return area->GetSectorAt(cell);
        } catch (const NoSectorFound&) {}
    }
    throw NoSectorFound();
}

bool SectorGrid::FindSectorAt(const GridPoint& cell, std::shared_ptr<Sector>& sector) const {
    for (const auto& area : m_areas)
        if (area->FindSectorAt(cell, sector)) return true;
    return false;
}

ISectorInfo* SectorGrid::GetSectorInfoAt(const GridPoint& cell) const {
    for (const auto& area : m_areas) {
        try {
            return &area->GetSectorTypeAt(cell);
        } catch (const NoSectorFound&) {}
    }
    // Null stands for no sector here, where GetSectorAt would throw.
    return nullptr;
}

ISectorInfo* SectorGrid::GetCellSectorInfo(const GridPoint& cell) const {
    for (const auto& area : m_areas)
        if (ISectorInfo* type = area->GetSectorTypeAtCell(cell)) return type;
    return nullptr;
}

int SectorGrid::GetSectorCount() const {
    int count = 0;
    for (const auto& area : m_areas) count += area->GetSectorCount();
    return count;
}

int SectorGrid::GetSectorIndex(const std::shared_ptr<Sector>& sector) const {
    // The index runs on over the areas. With 3 sectors in the first area and 4 in the second, the
    // sector at index 1 of the second gets 3 + 1 = 4. A sector that no area knows gets the total,
    // 7 here, which is no valid index.
    int before = 0;
    for (const auto& area : m_areas) {
        try {
            return before + area->GetSectorIndex(sector);
        } catch (const NoSectorFound&) {}
        before += area->GetSectorCount();
    }
    return before;
}

int32_t SectorGrid::GetSectorTypeIndex(const Sector& sector) const {
    if (m_areas.empty()) throw NoSectorFound();
    return m_areas.front()->GetSectorTypeIndex(sector);
}

std::shared_ptr<Sector> SectorGrid::GetSectorByIndex(int index) const {
    if (index < 0) return nullptr;
    for (const auto& area : m_areas) {
        if (index < area->GetSectorCount()) return area->GetSectorByIndex(index);
        // Undoes the sum of GetSectorIndex: index 4 with 3 sectors in the first area becomes 1 in
        // the second. An index at or past the total runs out of areas and gives null.
        index -= area->GetSectorCount();
    }
    return nullptr;
}

std::shared_ptr<Sector> SectorGrid::GetSectorOfType(int32_t typeIndex, int32_t index) const {
    for (const auto& area : m_areas)
        if (auto sector = area->GetSectorOfType(typeIndex, index)) return sector;
    return nullptr;
}

std::shared_ptr<SectorFixed> SectorGrid::GetFixedSector(size_t index) const {
    return index < m_fixedSectors.size() ? m_fixedSectors[index] : nullptr;
}

void SectorGrid::CollectSectors(int kind, SectorList& out) const {
    // The list is not emptied here, so a caller can gather several kinds in one list.
    for (const auto& area : m_areas) area->CollectSectors(kind, out);
}

RectZone SectorGrid::GetSectorsZone(int kind) const {
    RectZone zone;
    for (const auto& area : m_areas) zone.AddZone(area->GetSectorsZone(kind));
    return zone;
}

void SectorGrid::CollectSectorsOfType(const SectorDefinition& definition, SectorVector& out) const {
    // Emptied once before the loop, so that the areas can add to the same vector one after
    // another.
    out.clear();
    for (const auto& area : m_areas) area->CollectSectorsOfDefinition(definition, out);
}

void SectorGrid::CollectSectorsOfTypeName(const std::string& name, SectorVector& out) const {
    // Emptied before the project is asked for, so a caller without a current project gets an empty
    // result rather than its old one.
    out.clear();
    const Project* project = CurrentProject();
    if (!project) return;
    try {
        // A name the project does not know counts as a type without sectors, not as an error.
        CollectSectorsOfType(project->GetSectorInfo(name).GetDefinition(), out);
    } catch (const NoSectorInfoWithThisName&) {
        out.clear();
    }
}

void SectorGrid::CollectStackedOfType(const SectorDefinition& definition, FixedSectors& out) const {
    out.clear();
    for (const auto& area : m_areas) area->CollectFixedSectorsOfDefinition(definition, out);
}

void SectorGrid::CollectStackedOfTypeName(const std::string& name, FixedSectors& out) const {
    out.clear();
    const Project* project = CurrentProject();
    if (!project) return;
    try {
        CollectStackedOfType(project->GetSectorInfo(name).GetDefinition(), out);
    } catch (const NoSectorInfoWithThisName&) {
        out.clear();
    }
}

void SectorGrid::CollectStairsOrLifts(int kind, FixedSectors& out) const {
    // Adds to what the caller already has, unlike CollectStackedOfType, which starts from an empty
    // list.
    for (const auto& area : m_areas) area->CollectFixedSectorsOfKind(kind, out);
}

void SectorGrid::CollectStackedByName(const std::string& name, std::list<GridPoint>& out) const {
    for (const auto& area : m_areas) area->CollectFixedSectorPositions(name, out);
}

void SectorGrid::CollectLinkedSectors(const GridPoint& cell, Sector::SectorSet& out, const std::string& name) const {
    std::shared_ptr<Sector> sector;
    if (!FindSectorAt(cell, sector)) return;
    // An empty name matches every type. With a name, the first sector is left out if its type
    // differs or is absent, but the search through its connections still starts from it. The set
    // holds plain pointers, so it must not outlive the sectors.
    if (name.empty() || (sector->GetSectorType() && sector->GetSectorType()->GetName() == name))
        out.insert(sector.get());
    sector->CollectConnectedSectors(out, name);
}

void SectorGrid::CollectAreaZones(std::list<std::shared_ptr<RectZone>>& out) const {
    for (const auto& area : m_areas) out.push_back(area->GetZone());
}

int SectorGrid::GetInteriorArea() const {
    int total = 0;
    for (const auto& area : m_areas) total += area->GetInsideArea();
    return total;
}

int SectorGrid::GetNoBuildArea() const {
    int total = 0;
    for (const auto& area : m_areas) total += area->GetNonBuildableArea();
    return total;
}

int SectorGrid::GetFloorArea() const {
    int total = 0;
    for (const RectZone& zone : m_floorZones) total += int16_t(zone.GetArea());
    return total;
}

void SectorGrid::GetFloorZone(RectZone& zone) const {
    zone.Clear();
    // The building zones alone; on the ground floor m_floorZone would bring in the ring as well.
    for (const RectZone& floorZone : m_floorZones) zone.AddZone(floorZone);
}

Rectangle SectorGrid::GetSectorsBounds() const {
    Rectangle all;
    bool any = false;
    for (const auto& area : m_areas) {
        const Rectangle& bounds = area->GetCellIndexBounds();
        // An area with empty bounds must not take part, or its coordinates would stretch the
        // result.
        if (bounds.x0 == bounds.x1) continue;
        if (any)
            all.Extend(bounds);
        else
            all = bounds;
        any = true;
    }
    if (!any) return Rectangle();
    // The joined bounds shrink by one cell on each side: (4, 4) to (12, 10) becomes (5, 5) to (11,
    // 9).
    if (all.x0 != all.x1 && all.z0 != all.z1)
        all = Rectangle(int16_t(all.x0 + 1), int16_t(all.z0 + 1), int16_t(all.x1 - 1), int16_t(all.z1 - 1));
    return all;
}

void SectorGrid::RegisterDecorables() {
    for (const auto& area : m_areas) area->RegisterAllDecorables();
}

void SectorGrid::VisitSectors(const std::function<void(const std::shared_ptr<Sector>&)>& visitor) const {
    for (const auto& area : m_areas) area->ForEachSector(visitor);
}

void SectorGrid::ForEachSectorList(RectangleList& rectangles, ISectorInfo* type,
                                   const SectorArea::ListOperation& operation, int mode, int32_t extra) {
    // All areas get the same list object, so an operation that shortens it hands the shorter list
    // to the next area.
    for (const auto& area : m_areas) area->ForEachSectorList(rectangles, type, operation, mode, extra);
}

// ---- tracing

bool SectorGrid::AddSectorRectangle(const Rectangle& rectangle, ISectorInfo& type, bool commit) {
    if (ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes()) {
        LegoComponentType border = 0;
        if (const SectorBlueprintCatalog* catalog = SectorBlueprintCatalog::FindInstance()) try {
                border = catalog->GetBorderType(type);
            } catch (const SectorBlueprintCatalog::MissingBlueprint&) {}
        const int32_t tag = GetSectorCategoryTag(type.GetDefinition().categoryIndex);
        for (int z = rectangle.z0; z < rectangle.z1; ++z)
            for (int x = rectangle.x0; x < rectangle.x1; ++x) {
                ILego& lego =
                    legos->GetPartitionNode(GridPosition(int16_t(x), m_floor, int16_t(z)), RoomLayer::Blueprint);
                // With commit the cells already carry the preview of the trace, which becomes the
                // real component; otherwise the border mark is set directly.
                if (commit)
                    lego.CommitPreview();
                else
                    lego.SetComponent(tag, border, LegoDirections::Unspecified);
            }
    }
    // The list starts as the whole rectangle and loses what sectors of this type already cover.
    // With x 0 to 6 traced over a sector of the same type at x 0 to 4, only x 4 to 6 is left to
    // cut and add.
    RectangleList cells{rectangle};
    ForEachSectorList(
        cells, &type,
        [](SectorArea& area, SectorArea::SectorVector& sectors, RectangleList& list, ISectorInfo*, int32_t) {
            area.SubtractSectorZones(sectors, list);
        },
        SectorArea::OnlyTheType, 0);
    // A copy, so that the cut keeps to these rectangles whatever happens to the working list.
    const RectangleList cut = cells;
    ForEachSectorList(
        cells, &type,
        [&cut](SectorArea& area, SectorArea::SectorVector& sectors, RectangleList&, ISectorInfo*, int32_t) {
            area.CutSectors(sectors, cut, false);
        },
        SectorArea::OtherTypes, 0);
    // Comes after the cut: sectors of other types have given up the cells by now, so the new ones
    // do not lie over them. What is added is then merged with its own type.
    ForEachSectorList(cells, &type, &SectorArea::AddAndMergeSectors, SectorArea::OnlyTheType, 0);
    // The index is derived from the sector lists and has to follow them before the marks are
    // drawn.
    for (const auto& area : m_areas) area->RebuildCellIndex();
    RedrawSectors();
    return true;
}

bool SectorGrid::ClearRectangle(const Rectangle& rectangle, bool commit) {
    if (ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes())
        for (int z = rectangle.z0; z < rectangle.z1; ++z)
            for (int x = rectangle.x0; x < rectangle.x1; ++x) {
                ILego& lego =
                    legos->GetPartitionNode(GridPosition(int16_t(x), m_floor, int16_t(z)), RoomLayer::Blueprint);
                if (commit)
                    lego.CommitPreview();
                else
                    lego.RemoveCurrentComponent();
            }
    RectangleList cells{rectangle};
    // Here sectors of every type are cut, hence the null type and AllTypes.
    ForEachSectorList(
        cells, nullptr,
        [&rectangle](SectorArea& area, SectorArea::SectorVector& sectors, RectangleList&, ISectorInfo*, int32_t) {
            area.CutSectors(sectors, {rectangle}, true);
        },
        SectorArea::AllTypes, 0);
    for (const auto& area : m_areas) {
        // Cleared before the rebuild, so that cells which no longer belong to a sector do not keep
        // their old entry.
        area->ClearCellIndex(rectangle);
        area->RebuildCellIndex();
    }
    RedrawSectors();
    return true;
}

bool SectorGrid::EraseZone(const RectZone& zone, bool commit) {
    RectZone normalised(zone);
    normalised.Normalize();
    for (const Rectangle& r : normalised.GetRectangles()) {
        // Fixed sectors go first and as a whole: one that the zone merely touches is removed with
        // its full footprint, including the part outside the zone.
        RemoveFixedSectorsIn(r);
        ClearRectangle(r, commit);
    }
    return true;
}

bool SectorGrid::RemoveFixedSectorsIn(const Rectangle& rectangle) {
    bool removed = false;
    // The iterator moves on only past a sector that stays; after a removal, erase returns the next
    // one.
    for (auto it = m_fixedSectors.begin(); it != m_fixedSectors.end();) {
        const Rectangle footprint = (*it)->GetFootprint();
        if (!footprint.Overlaps(rectangle)) {
            ++it;
            continue;
        }
        ClearRectangle(footprint, false);
        m_ringZone.AddRectangle(footprint);
        Project* project = CurrentProject();
        // Done before the erase, as the type is read through the entry. Without a project or a
        // type there is no count to lower.
        if (project && (*it)->GetSectorType()) project->ChangeSectorCount(*(*it)->GetSectorType(), m_floor, -1);
        it = m_fixedSectors.erase(it);
        removed = true;
    }
    return removed;
}

// ---- supply areas

SupplyArea* SectorGrid::GetNearestSupplyArea(const GridPoint& cell) const {
    // The first area serves the floor only as long as no extra area exists. Afterwards just the
    // extra ones compete, and the result is null when all of them are missing, without units or
    // too far away.
    if (m_extraSupplyAreas.empty()) return m_firstSupplyArea.get();
    SupplyArea* nearest = nullptr;
    int best = SupplyAreaSearchDistance;
    for (const auto& area : m_extraSupplyAreas) {
        if (!area || area->GetUnitCount() == 0) continue;
        const GridPosition at = area->GetMeanCell();
        const int32_t dx = int32_t(at.x) - cell.x, dz = int32_t(at.z) - cell.z;
        // The fraction is cut off: offsets 3 and 4 give 5, and so do 5 and 1 (about 5.1). As the
        // test below is strict, the earlier of two equal areas wins.
        const int distance = int(std::sqrt(double(dx * dx + dz * dz)));
        if (distance < best) {
            best = distance;
            nearest = area.get();
        }
    }
    return nearest;
}

SupplyArea* SectorGrid::GetSupplyAreaForSector(const Sector& sector) const {
    const Rectangle box = sector.GetBoundingBox();
    // Measured from the middle of the bounding box, rounded to a cell: x 2 to 7 gives 4.
    return GetNearestSupplyArea(GridPoint(int16_t((box.x0 + box.x1) / 2), int16_t((box.z0 + box.z1) / 2)));
}

SupplyArea& SectorGrid::AddSupplyArea() {
    m_extraSupplyAreas.push_back(std::make_shared<SupplyArea>(LevelLogistics(), false, true));
    // The reference stays good when more areas are added, because the list moves its pointers and
    // not the areas.
    return *m_extraSupplyAreas.back();
}

GridPosition SectorGrid::FindFreeStorageCell(const GridPosition& cell) const {
    // A free cell is taken as it is, without asking whether it lies in a zone.
    if (!m_secondSupplyArea->HasUnitAt(cell)) return cell;
    // The four sides come before the four diagonals, so a new unit prefers to share an edge with
    // the cell.
    static const GridPosition offsets[8] = {{1, 0, 0}, {-1, 0, 0},  {0, 0, 1},  {0, 0, -1},
                                            {1, 0, 1}, {-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}};
    size_t lastFree = 0;
    for (size_t i = 0; i < 8; ++i) {
        GridPosition neighbour = cell;
        neighbour += offsets[i];
        if (m_secondSupplyArea->HasUnitAt(neighbour)) continue;
        // Remembers the latest free neighbour in case none lies in a zone. If (6, 1, 5) is free
        // but outside and (4, 1, 5) is free and inside, the second is returned; if both are
        // outside and the rest are taken, the fallback is (4, 1, 5), the later one.
        lastFree = i;
        for (const RectZone& zone : m_floorZones)
            if (zone.ContainsPosition(neighbour)) return neighbour;
    }
    GridPosition fallback = cell;
    fallback += offsets[lastFree];
    return fallback;
}

// The area gains room only for a material it accepts and that a unit can
// hold: any other material would add units for ever.
bool SectorGrid::StoreMaterial(int32_t material, int32_t quantity, const GridPosition& cell) {
    SupplyArea& area = *m_secondSupplyArea;
    if (!area.AcceptsMaterial(material)) return false;
    while (area.GetFreeRoomIfAccepted(material) < quantity) area.AddUnit(FindFreeStorageCell(cell));
    // By now the loop has made enough room, so the whole quantity is booked in one go: first
    // reserved, then committed.
    area.ReserveAdd(material, quantity);
    area.CommitAdd(material, quantity);
    MaterialMessage stored(MSG_STORAGE_CHANGED, material, quantity);
    stored.first = static_cast<IMaterialStorage*>(&area);
    Tarnwick::Messenger::GetInstance().Post(stored);
    return true;
}

// ---- the floor's life

void SectorGrid::Validate() {
    // This part runs once in the life of a floor. The flag is saved, so a loaded floor that was
    // validated does not post its jobs again.
    if (!m_validated) {
        HideFixedSectorPlan();
        // Commits the sectors before the job requests are made from them.
        for (const auto& area : m_areas) area->CommitSectors();
        PostJobRequests();
        m_validated = true;
        const Project* project = CurrentProject();
        if (project && project->GetKind() == 1) {
            // Floors other than these three get 0, and then no message is sent.
            const int32_t text = m_floor == 4 ? 2280 : m_floor == 5 ? 2284 : m_floor == 6 ? 2285 : 0;
            if (text) {
                BlockMessage done(MSG_TUTORIAL_TEXT_DONE, int16_t(text), 0, 0, 0);
                Tarnwick::Messenger::GetInstance().Post(done);
            }
        }
    }
    if (Architect* architect = BuildingConstruction::BuildingManager::GetInstance().GetArchitect()) {
        const char* sets[2] = {"Structure", "Exterior"};
        // The second set, Exterior, is locked from the ground floor up; a floor below it locks
        // Structure alone. This happens on every call, not just on the first.
        for (int i = 0; i < (m_floor >= m_groundFloor ? 2 : 1); ++i)
            if (architect->HasChoiceSet(sets[i])) architect->GetChoiceSetByName(sets[i]).Lock();
    }
    HideFixedSectorPlan();
}

void SectorGrid::PostJobRequests() {
    for (const auto& area : m_areas) area->GenerateAllJobs();
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    // Fixed sectors are posted one by one with their footprint and ring side, before the message
    // for the floor. A sector without a type is sent with an empty name.
    for (const auto& fixed : m_fixedSectors) {
        const ISectorInfo* type = fixed->GetSectorType();
        SectorJobMessage request(type ? type->GetName() : std::string(), m_floor, {fixed->GetFootprint()},
                                 GetRingIndex(OrientationFromCompassIndex(fixed->GetOrientation())));
        messenger.Post(request);
    }
    SectorList all, inside, scaffolded;
    CollectSectors(0, all);
    CollectSectors(1, inside);
    CollectSectors(5, scaffolded);
    // With no sectors in the areas, the fixed ones have still been posted, but the floor message
    // is left out and the flag is not set here.
    if (all.empty()) return;
    SectorJobMessage floor(m_floor, all, inside, scaffolded);
    messenger.Post(floor);
    m_validated = true;
}

void SectorGrid::HideFixedSectorPlan() {
    if (m_preview) m_preview->HidePlanGraphics();
}

// ---- save

void SectorGrid::Serialize(Tarnwick::Serializer& s) {
    s.Mark("SectorGrid_begin");
    // The zones come first because the number of sector areas is checked against them further
    // down.
    s.ListCollection(m_floorZones);
    s.Mark("ListCollection");
    uint32_t count = uint32_t(m_extraSupplyAreas.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 1, "supply areas");
        m_extraSupplyAreas.clear();
        for (uint32_t i = 0; i < count; ++i) {
            // A byte before each entry tells whether it is empty, so that gaps in the list keep
            // their place and the indexes stay the same.
            uint8_t empty = 0;
            s.SerializeByte(empty);
            if (empty) {
                m_extraSupplyAreas.push_back(nullptr);
                continue;
            }
            m_extraSupplyAreas.push_back(std::make_shared<SupplyArea>(LevelLogistics(), false, true));
            m_extraSupplyAreas.back()->Serialize(s);
        }
    } else {
        for (const auto& area : m_extraSupplyAreas) {
            uint8_t empty = area ? 0 : 1;
            s.SerializeByte(empty);
            if (area) area->Serialize(s);
        }
    }
    s.Mark("EndListCollection");
    m_floorZone.Serialize(s);
    m_ringZone.Serialize(s);
    m_firstSupplyArea->Serialize(s);
    m_secondSupplyArea->Serialize(s);
    s.ReadWrite16(m_floor);
    s.ReadWrite16(m_groundFloor);
    s.SerializeByte(m_validated);
    s.SerializeByte(m_ringDrawn);

    count = uint32_t(m_areas.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // One area per building zone of the floor, as the grid was made.
        if (count != m_floorZones.size())
            s.Refuse("A sector grid of " + std::to_string(m_floorZones.size()) + " zones with " +
                     std::to_string(count) + " sector areas");
        // The areas made by the constructor give way to new ones, which take their content from
        // the save.
        m_areas.clear();
        for (uint32_t i = 0; i < count; ++i) {
            m_areas.push_back(std::make_shared<SectorArea>());
            m_areas.back()->Serialize(s);
        }
    } else {
        for (const auto& area : m_areas) area->Serialize(s);
    }
    // Computed only for writing. When reading, the four numbers come from the save and tell
    // RefreshAreas at the end which cells to clear.
    Rectangle bounds = s.IsWriting() ? GetSectorsBounds() : Rectangle();
    s.ReadWrite16(bounds.x0);
    s.ReadWrite16(bounds.z0);
    s.ReadWrite16(bounds.x1);
    s.ReadWrite16(bounds.z1);

    s.SerializeInt(m_outsideMark);
    s.SerializeInt(m_borderType);
    s.SerializeInt(m_convexType);
    s.SerializeInt(m_concaveType);
    s.SerializeInt(m_stackTarget);

    s.Mark("ListCollection");
    count = uint32_t(m_fixedSectors.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 1, "fixed sectors");
        m_fixedSectors.clear();
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t empty = 0;
            s.SerializeByte(empty);
            if (empty) {
                m_fixedSectors.push_back(nullptr);
                continue;
            }
            // Made without a type or a place; its own Serialize fills it in and sets the fitted
            // rectangle again.
            m_fixedSectors.push_back(std::make_shared<SectorFixed>());
            m_fixedSectors.back()->Serialize(s);
        }
    } else {
        for (const auto& fixed : m_fixedSectors) {
            uint8_t empty = fixed ? 0 : 1;
            s.SerializeByte(empty);
            if (fixed) fixed->Serialize(s);
        }
    }
    s.Mark("EndListCollection");
    s.Mark("SectorGrid_end");
    // The marks come back with the building scene's cells.
    if (s.IsReading()) RefreshAreas(bounds, false);
}

// The areas' cell maps over their sectors again, and the sectors' marks.
void SectorGrid::RefreshAreas(const Rectangle& rectangle, bool marks) {
    for (const auto& area : m_areas) {
        // Clearing covers the given rectangle, while the rebuild goes over the area's sectors.
        area->ClearCellIndex(rectangle);
        area->RebuildCellIndex();
    }
    RedrawSectors(marks);
}

// The outlines first, as the walls follow them; a sector of a fixed-size type
// shows the marks of its item instead. Without marks the walls are walked
// only to find their doors again.
void SectorGrid::RedrawSectors(bool marks) {
    for (const auto& area : m_areas) {
        for (const SectorArea::Entry& entry : area->GetEntries()) {
            // A copy of the list, which keeps its sectors alive and leaves the entry itself alone
            // during the redraw.
            SectorArea::SectorVector sectors = entry.sectors;
            // Done before the test for a fixed size, so those sectors get their outlines too,
            // though no floor marks or walls from here.
            area->RebuildAllWallRuns(sectors);
            if (entry.type && entry.type->GetDefinition().IsFixedSize()) continue;
            if (!marks) {
                // Needed only as an argument; what it collects is dropped after the loop.
                Sector::FixedSectors fixed;
                for (const auto& sector : sectors) sector->BuildWalls(fixed, false, false);
                continue;
            }
            // Floor marks first, then the walls, then the marks of the fixed sectors inside, so
            // that the later ones are drawn over the earlier on shared cells.
            area->DrawAllFloorMarks(sectors);
            area->DrawAllWalls(sectors);
            for (const auto& sector : sectors)
                for (const auto& fixed : sector->GetFixedSectors()) fixed->ShowMarks(false);
        }
    }
}

} // namespace Build
