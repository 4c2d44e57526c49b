/*
 * Keeps the sectors of one floor zone in groups by type and carries out the editing steps,
 * look-ups and saving on them. The groups follow the current project's order of types, and both
 * running indices and packed references count by position in them. Beside the groups stands a
 * table of raw pointers, one per cell, that only RebuildCellIndex fills: sectors that leave are
 * wiped from it through Forget, but added or reshaped ones show in it only after a rebuild.
 * ForEachSectorList hands each selected group to an operation and afterwards settles the table and
 * the project's counters from what the operation left.
 */
#include "Construction/Sectors/SectorArea.h"
#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/NoSectorFound.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SharedItems.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Serializer.h"

namespace Build {

namespace {
Project* CurrentProject() { return ProjectManager::GetInstance().GetCurrentProject(); }

// Where a type's group goes: after every type that comes before it in the
// project; types the project does not hold go last, in the order they came.
int32_t OrderOf(const ISectorInfo* type) {
    const Project* project = CurrentProject();
    // INT32_MAX sorts behind every real index. Without a current project all types get it, so the
    // groups simply keep the order they came in.
    if (!project || !type || !project->HoldsSectorInfo(*type)) return INT32_MAX;
    return project->GetSectorInfoIndex(*type);
}

bool Passes(const SectorDefinition& d, int kind) {
    switch (kind) {
    case 0: return true;
    case 1: return d.inside;
    case 2: return !d.inside;
    case 3: return d.canBuildOn;
    case 4: return !d.canBuildOn;
    case 5:
    case 6: return d.needScaffold;
    case 7: return !d.tracable && !d.stackedOver.empty();
    case 8: return d.allowBalcony;
    default: return false;
    }
}

// Null for a sector without a type: the area sums then skip it, and CutSectors takes its cutting
// branch.
const SectorDefinition* DefinitionOf(const Sector& sector) {
    const ISectorInfo* type = sector.GetSectorType();
    return type ? &type->GetDefinition() : nullptr;
}
} // namespace

// The zone exists from the start because adding, cutting and committing use m_zone without a null
// test.
SectorArea::SectorArea(int16_t floor) : m_zone(std::make_shared<RectZone>()), m_floor(floor) {}

SectorArea::SectorArea() : SectorArea(0) {}

SectorArea::~SectorArea() = default;

// ---- groups by type

SectorArea::Entry* SectorArea::FindEntry(const ISectorInfo* type) {
    // Types are told apart by address, and a null type counts as a group of its own.
    for (Entry& entry : m_entries)
        if (entry.type == type) return &entry;
    return nullptr;
}

const SectorArea::Entry* SectorArea::FindEntry(const ISectorInfo* type) const {
    return const_cast<SectorArea*>(this)->FindEntry(type);
}

SectorArea::Entry& SectorArea::TakeEntry(ISectorInfo* type) {
    if (Entry* found = FindEntry(type)) return *found;
    const int32_t order = OrderOf(type);
    // Groups of equal order are passed too, so a newcomer lands behind them. With groups of order
    // 0, 2 and INT32_MAX, a type of order 1 stops at the 2 and goes in before it. Order is looked
    // up only on insertion; groups already here are not moved later.
    auto at = m_entries.begin();
    while (at != m_entries.end() && OrderOf(at->type) <= order) ++at;
    // Inserting into a list leaves references to the other groups valid.
    return *m_entries.insert(at, Entry{type, {}});
}

// Goes from the project's index to the type and from there to its group, so null means either an
// index outside the project or a type that has no group here.
const SectorArea::Entry* SectorArea::FindEntryOfIndex(int32_t typeIndex) const {
    const Project* project = CurrentProject();
    if (!project || typeIndex < 0 || size_t(typeIndex) >= project->GetSectorInfos().size()) return nullptr;
    return FindEntry(&project->GetSectorInfoForIndex(typeIndex));
}

void SectorArea::AddSector(const std::shared_ptr<Sector>& sector) {
    // Neither the cell table nor the project's counter is touched here.
    TakeEntry(sector->GetSectorType()).sectors.push_back(sector);
}

void SectorArea::RemoveSector(const std::shared_ptr<Sector>& sector) {
    // The group is looked up by the sector's present type, so the type must be the one it was
    // added under.
    Entry* entry = FindEntry(sector->GetSectorType());
    if (!entry) return;
    auto found = std::find(entry->sectors.begin(), entry->sectors.end(), sector);
    if (found == entry->sectors.end()) return;
    entry->sectors.erase(found);
    // The table holds raw pointers, which would dangle once the last owner lets the sector go. The
    // group itself stays, even when it is now empty.
    Forget(sector.get());
}

int32_t SectorArea::GetSectorTypeIndex(const Sector& sector) const {
    const Entry* entry = FindEntry(sector.GetSectorType());
    if (!entry) return 0;
    for (size_t i = 0; i < entry->sectors.size(); ++i)
        if (entry->sectors[i].get() == &sector) return int32_t(i);
    return 0;
}

std::shared_ptr<Sector> SectorArea::GetSectorOfType(int32_t typeIndex, int32_t index) const {
    const Entry* entry = FindEntryOfIndex(typeIndex);
    // Referenced passes the halves of a packed reference here untested, so an outdated one must
    // end as null and not as an access past the vector.
    if (!entry || index < 0 || size_t(index) >= entry->sectors.size()) return nullptr;
    return entry->sectors[size_t(index)];
}

// ---- list operations

void SectorArea::ForEachSectorList(RectangleList& rectangles, ISectorInfo* type, const ListOperation& operation,
                                   int mode, int32_t extra) {
    // Makes the group first, as a type without sectors would otherwise have no vector and the
    // operation would never run for it.
    if (type) TakeEntry(type);
    for (Entry& entry : m_entries) {
        // A mode outside the three selects nothing.
        const bool selected = mode == OnlyTheType  ? entry.type == type
                              : mode == OtherTypes ? entry.type != type
                                                   : mode == AllTypes;
        if (!selected) continue;
        // Remembers addresses only. The operation may destroy sectors, so these pointers are
        // compared afterwards but never followed.
        const std::set<const Sector*> before = [&] {
            std::set<const Sector*> held;
            for (const auto& sector : entry.sectors) held.insert(sector.get());
            return held;
        }();
        // The operation gets the type asked for, not that of the visited group; under OtherTypes
        // the two differ. What it takes out of the rectangles is missing for the groups after it.
        operation(*this, entry.sectors, rectangles, type, extra);
        std::set<const Sector*> after;
        for (const auto& sector : entry.sectors) after.insert(sector.get());
        for (const Sector* gone : before)
            if (!after.count(gone)) Forget(gone);
        // A group of 3 that gains one new sector which swallows two older ones ends with 2, so the
        // project is told -1.
        const int change = int(entry.sectors.size()) - int(before.size());
        Project* project = CurrentProject();
        if (change && project && entry.type && !entry.type->GetDefinition().IsFixedSize())
            project->ChangeSectorCount(*entry.type, m_floor, int16_t(change));
    }
}

void SectorArea::AddAndMergeSectors(SectorArea& area, SectorVector& sectors, RectangleList& rectangles,
                                    ISectorInfo* type, int32_t) {
    // Must come before the loop, which leaves the list empty.
    area.m_zone->AddRectangles(rectangles);
    SectorVector created;
    while (!rectangles.empty()) {
        auto sector = std::make_shared<Sector>(type, area.m_floor);
        sectors.push_back(sector);
        created.push_back(sector);
        // ExtendWith has to take the rectangles it uses out of the list, or the loop would not
        // end. Those it leaves start the next sector.
        sector->ExtendWith(rectangles);
    }
    // For each new sector, in the order they were made, the older ones it touches.
    std::vector<std::pair<std::shared_ptr<Sector>, SectorVector>> merges;
    for (const auto& fresh : created) merges.emplace_back(fresh, SectorVector());
    // All contacts are found before the first merge, so each test sees the shapes as they were.
    // New sectors are not tested against each other.
    for (const auto& old : SectorVector(sectors)) {
        if (std::find(created.begin(), created.end(), old) != created.end()) continue;
        for (auto& [fresh, touching] : merges)
            if (old->IsAdjacentSameType(*fresh)) touching.push_back(old);
    }
    // Maps a swallowed sector to the one that took it. The raw keys stay unique because merges
    // still owns all the sectors involved.
    std::map<const Sector*, std::shared_ptr<Sector>> replacement;
    for (auto& [fresh, touching] : merges) {
        for (std::shared_ptr<Sector> old : touching) {
            // An older sector may already be part of another new one. If two new sectors both
            // touch it, the first swallows it; the second is then led from it to the first and
            // swallows that, so one sector remains.
            for (auto found = replacement.find(old.get()); found != replacement.end();
                 found = replacement.find(old.get()))
                old = found->second;
            // Happens when two older sectors join the same pair of new ones: the second older one
            // already leads to this sector, which must not merge with itself.
            if (old == fresh) continue;
            fresh->Merge(*old);
            replacement[old.get()] = fresh;
            sectors.erase(std::remove(sectors.begin(), sectors.end(), old), sectors.end());
        }
    }
}

void SectorArea::SubtractSectorZones(SectorVector& sectors, RectangleList& rectangles) {
    RectZone rest(rectangles);
    for (const auto& sector : sectors) {
        std::shared_ptr<RectZone> zone = sector->GetZone();
        zone->Normalize();
        rest.RemoveZone(*zone);
        ISectorServices::Get().MoveView(*sector);
    }
    // The list is written back only after every sector has been taken out, so the caller gets the
    // rectangles of the remainder and not its own ones shortened.
    rest.Normalize();
    rectangles = rest.GetRectangles();
}

void SectorArea::CutSectors(SectorVector& sectors, const RectangleList& cut, bool removeFromArea) {
    // Without sectors the area's zone stays uncut as well, even with removeFromArea set.
    if (sectors.empty()) return;
    if (removeFromArea)
        for (const Rectangle& r : cut) m_zone->RemoveRectangle(r);
    // The first sector decides for the whole vector, so all of them must share one type.
    const SectorDefinition* first = DefinitionOf(*sectors.front());
    if (first && first->IsFixedSize() && (first->inside || !first->external)) {
        // These are not cut to shape: each sector in the vector loses its whole zone, with no test
        // against the cut, and the last loop then removes it.
        for (const auto& sector : sectors) sector->SetZone(std::make_shared<RectZone>());
    } else {
        const RectZone cutZone(cut);
        // Pieces are appended to the same vector. The count taken beforehand keeps the loop from
        // cutting them again.
        const size_t count = sectors.size();
        for (size_t i = 0; i < count; ++i) {
            // A copy of the pointer, since push_back below may move the vector's storage and leave
            // a reference dangling.
            const std::shared_ptr<Sector> sector = sectors[i];
            std::list<RectZone> pieces;
            Sector::FixedSectors dropped;
            sector->CutZone(cutZone, pieces, dropped);
            SectorVector made;
            for (const RectZone& piece : pieces) {
                auto part = std::make_shared<Sector>(sector->GetSectorType(), m_floor);
                part->SetZone(std::make_shared<RectZone>(piece));
                sectors.push_back(part);
                made.push_back(part);
            }
            // A fixed sector that no new sector holds is let go.
            for (const auto& fixed : dropped)
                for (const auto& part : made)
                    if (part->ContainsRectangle(fixed->GetFootprint())) {
                        // The first piece that holds the whole footprint takes it, and the break
                        // keeps it from being added to a second one.
                        part->AddFixedSector(fixed);
                        break;
                    }
        }
    }
    for (auto it = sectors.begin(); it != sectors.end();) {
        if (!(*it)->GetZone()->IsEmpty()) {
            ++it;
            continue;
        }
        // Has to come before the erase, which may destroy the sector and moves the iterator on.
        // Cells cut from a surviving sector are not cleared here, nor are new pieces entered, so
        // the table needs a rebuild afterwards.
        Forget(it->get());
        it = sectors.erase(it);
    }
}

// ---- stacking

bool SectorArea::CanHost(const Sector& host, const SectorFixed& fixed, const Rectangle& footprint) {
    // The footprint must lie wholly in the host. The host's definition is the one asked for
    // permission, and a missing type on either side refuses.
    if (!host.ContainsRectangle(footprint)) return false;
    const ISectorInfo* hostType = host.GetSectorType();
    const ISectorInfo* fixedType = fixed.GetSectorType();
    return hostType && fixedType && hostType->GetDefinition().Allows(*fixedType);
}

bool SectorArea::FindStackTarget(const SectorFixed& fixed, uint32_t& reference) const {
    return FindStackTarget(fixed, fixed.GetFootprint(), reference);
}

bool SectorArea::FindStackTarget(const SectorFixed& fixed, const Rectangle& footprint, uint32_t& reference) const {
    // Set first, so that a failed search leaves a value which Referenced turns into null.
    reference = NoSector;
    const Project* project = CurrentProject();
    for (const Entry& entry : m_entries)
        for (size_t i = 0; i < entry.sectors.size(); ++i) {
            if (!CanHost(*entry.sectors[i], fixed, footprint)) continue;
            const int32_t typeIndex = project && entry.type ? project->GetSectorInfoIndex(*entry.type) : 0;
            // Type index 3 and sector index 5 give 3 * 65536 + 5 = 196613, and Referenced splits
            // this into 3 and 5 again.
            reference = PackReference(typeIndex, int32_t(i));
            return true;
        }
    return false;
}

Sector* SectorArea::Referenced(uint32_t reference) const {
    // Without this test the marker would be read as type index 57005 and sector index 48879.
    if (reference == NoSector) return nullptr;
    return GetSectorOfType(int32_t(reference >> 16), int32_t(reference & 0xffff)).get();
}

bool SectorArea::IsStackTargetValid(const SectorFixed& fixed, uint32_t reference) const {
    return IsStackTargetValid(fixed, fixed.GetFootprint(), reference);
}

bool SectorArea::IsStackTargetValid(const SectorFixed& fixed, const Rectangle& footprint, uint32_t reference) const {
    // A reference names a place, not a sector: when an earlier sector of the type goes, it means
    // the next one. Hence the host is looked up and tested afresh.
    const Sector* host = Referenced(reference);
    return host && CanHost(*host, fixed, footprint);
}

bool SectorArea::StackFixedSector(const std::shared_ptr<SectorFixed>& fixed, uint32_t reference) {
    Sector* host = Referenced(reference);
    // Only the reference is checked here, not whether the fixed sector fits; IsStackTargetValid
    // answers that and belongs before this call.
    if (!host) return false;
    host->AddFixedSector(fixed);
    return true;
}

bool SectorArea::GrabBorder(const GridPoint& cell, const ISectorInfo& type, OutlineEdge& piece) const {
    const Entry* entry = FindEntry(&type);
    if (!entry) return false;
    const OutlineEdge::SectorGrid grid = GetCellGrid();
    // The first sector that reports a piece wins; distances are not compared between sectors.
    for (const auto& sector : entry->sectors)
        if (sector->FindNearestOutline(cell, grid, piece)) return true;
    return false;
}

// ---- look-ups

int SectorArea::GetSectorCount() const {
    size_t count = 0;
    for (const Entry& entry : m_entries) count += entry.sectors.size();
    return int(count);
}

// Searches the zones and not the cell table, so it needs no rebuild. The result refers into the
// group's vector: copy it before sectors are added or removed.
const std::shared_ptr<Sector>& SectorArea::GetSectorAt(const GridPoint& cell) const {
    for (const Entry& entry : m_entries)
        for (const auto& sector : entry.sectors)
            if (sector->ContainsCell(cell.x, cell.z)) return sector;
    throw NoSectorFound();
}

bool SectorArea::FindSectorAt(const GridPoint& cell, std::shared_ptr<Sector>& found) const {
    for (const Entry& entry : m_entries)
        for (const auto& sector : entry.sectors)
            if (sector->ContainsCell(cell.x, cell.z)) {
                found = sector;
                return true;
            }
    // The caller's pointer is left as it was when nothing is found.
    return false;
}

ISectorInfo& SectorArea::GetSectorTypeAt(const GridPoint& point) const {
    // A point on an edge shared by two sectors lies in both, and the first in area order gives the
    // type. Sectors without a type are passed over.
    for (const Entry& entry : m_entries)
        for (const auto& sector : entry.sectors)
            if (sector->ContainsPoint(point.x, point.z) && sector->GetSectorType()) return *sector->GetSectorType();
    throw NoSectorFound();
}

// Answers from the cell table and is therefore only as fresh as the last rebuild, unlike
// GetSectorTypeAt, which asks the zones.
ISectorInfo* SectorArea::GetSectorTypeAtCell(const GridPoint& cell) const {
    const ISector* sector = GetCellGrid().At(cell.x, cell.z);
    return sector ? sector->GetSectorType() : nullptr;
}

int SectorArea::GetSectorIndex(const std::shared_ptr<Sector>& sector) const {
    int index = 0;
    for (const Entry& entry : m_entries)
        for (const auto& held : entry.sectors) {
            if (held == sector) return index;
            ++index;
        }
    throw NoSectorFound();
}

std::shared_ptr<Sector> SectorArea::GetSectorByIndex(int index) const {
    if (index >= 0)
        for (const Entry& entry : m_entries) {
            if (size_t(index) < entry.sectors.size()) return entry.sectors[size_t(index)];
            // With groups of 3 and 2 sectors, index 4 becomes 1 in the second group and gives its
            // second sector. GetSectorIndex counts the same way in reverse.
            index -= int(entry.sectors.size());
        }
    throw NoSectorFound();
}

void SectorArea::CollectSectors(int kind, SectorList& out) const {
    // Adds to the end of out without clearing it. A group without a type is left out for every
    // kind, even 0.
    for (const Entry& entry : m_entries)
        if (entry.type && Passes(entry.type->GetDefinition(), kind))
            out.insert(out.end(), entry.sectors.begin(), entry.sectors.end());
}

// Compares the address of the definition, so an equal one held elsewhere does not match.
void SectorArea::CollectSectorsOfDefinition(const SectorDefinition& definition, SectorVector& out) const {
    for (const Entry& entry : m_entries)
        if (entry.type && &entry.type->GetDefinition() == &definition)
            out.insert(out.end(), entry.sectors.begin(), entry.sectors.end());
}

RectZone SectorArea::GetSectorsZone(int kind) const {
    SectorList sectors;
    CollectSectors(kind, sectors);
    RectZone zone;
    for (const auto& sector : sectors) zone.AddZone(*sector->GetZone());
    return zone;
}

int SectorArea::GetInsideArea() const {
    int area = 0;
    ForEachSector([&](const std::shared_ptr<Sector>& sector) {
        const SectorDefinition* d = DefinitionOf(*sector);
        // Leaves out only sectors that are external and not inside, the same split CutSectors uses
        // for fixed-size types.
        if (d && (d->inside || !d->external)) area += sector->GetArea();
    });
    return area;
}

int SectorArea::GetNonBuildableArea() const {
    int area = 0;
    ForEachSector([&](const std::shared_ptr<Sector>& sector) {
        const SectorDefinition* d = DefinitionOf(*sector);
        if (d && !d->canBuildOn) area += sector->GetArea();
    });
    return area;
}

void SectorArea::CollectFixedSectorsOfKind(int kind, Sector::FixedSectors& out) const {
    ForEachSector([&](const std::shared_ptr<Sector>& sector) { sector->CollectFixedSectorsOfKind(kind, out); });
}

void SectorArea::CollectFixedSectorPositions(const std::string& name, std::list<GridPoint>& out) const {
    ForEachSector([&](const std::shared_ptr<Sector>& sector) { sector->CollectFixedSectorPositions(name, out); });
}

void SectorArea::CollectFixedSectorsOfDefinition(const SectorDefinition& definition, Sector::FixedSectors& out) const {
    ForEachSector(
        [&](const std::shared_ptr<Sector>& sector) { sector->CollectFixedSectorsOfDefinition(definition, out); });
}

void SectorArea::GenerateAllJobs() {
    ForEachSector([](const std::shared_ptr<Sector>& sector) { sector->GenerateJobs(); });
}

void SectorArea::CommitSectors() {
    ForEachSector([](const std::shared_ptr<Sector>& sector) { sector->Commit(); });
    if (GetSectorCount() > 0) m_zone->ComputeOrientationCells(m_floor);
}

void SectorArea::DrawAllFloorMarks(SectorVector& sectors) {
    for (const auto& sector : sectors) sector->DrawFloorMarks();
}

void SectorArea::DrawAllWalls(SectorVector& sectors) {
    // One list serves all sectors, and hiding waits until the last of them has built its walls.
    Sector::FixedSectors fixed;
    for (const auto& sector : sectors) sector->BuildWalls(fixed, true, false);
    for (const auto& item : fixed) item->SetPlanVisible(false);
}

void SectorArea::RebuildAllWallRuns(SectorVector& sectors) {
    // The grid points into the cell table, so the table must not be rebuilt while the runs are
    // made.
    const OutlineEdge::SectorGrid cells = GetCellGrid();
    for (const auto& sector : sectors) sector->RebuildWallRuns(cells);
}

void SectorArea::RegisterAllDecorables() {
    ForEachSector([](const std::shared_ptr<Sector>& sector) { sector->RegisterDecorables(); });
}

// The visitor must not add or remove sectors, as that would invalidate the iterators of these
// loops.
void SectorArea::ForEachSector(const std::function<void(const std::shared_ptr<Sector>&)>& visitor) const {
    for (const Entry& entry : m_entries)
        for (const auto& sector : entry.sectors) visitor(sector);
}

// ---- cell index

void SectorArea::RebuildCellIndex() {
    Rectangle all(-1, -1, -1, -1);
    bool first = true;
    ForEachSector([&](const std::shared_ptr<Sector>& sector) {
        // A sector without cells has no place that should widen the bounds.
        if (sector->GetZone()->IsEmpty()) return;
        const Rectangle box = sector->GetBoundingBox();
        if (first)
            all = box;
        else
            all.Extend(box);
        first = false;
    });
    // Sectors from x 3 to 7 give bounds from 2 to 8, so the cells right beside them are still in
    // the table. When no sector has cells, the former bounds stay and the table is blanked over
    // them.
    if (!first)
        m_cellBounds = Rectangle(int16_t(all.x0 - 1), int16_t(all.z0 - 1), int16_t(all.x1 + 1), int16_t(all.z1 + 1));
    // Every entry is written again, so that none keeps a sector that has gone.
    const size_t width = size_t(std::max(0, int(m_cellBounds.GetWidth())));
    m_cellIndex.assign(width * size_t(std::max(0, int(m_cellBounds.GetDepth()))), nullptr);
    ForEachSector([&](const std::shared_ptr<Sector>& sector) {
        std::shared_ptr<RectZone> zone = sector->GetZone();
        zone->Normalize();
        // Cells lie row by row: with bounds starting at 2, 2 and a width of 6, cell 3, 4 is entry
        // (4 - 2) * 6 + 1 = 13. Where sectors overlap, the later one stays in the table, while
        // searches through the zones return the first.
        for (const Rectangle& r : zone->GetRectangles())
            for (int z = r.z0; z < r.z1; ++z)
                for (int x = r.x0; x < r.x1; ++x)
                    if (m_cellBounds.HoldsCell(x, z))
                        m_cellIndex[size_t(z - m_cellBounds.z0) * width + size_t(x - m_cellBounds.x0)] = sector.get();
    });
}

void SectorArea::ClearCellIndex(const Rectangle& rectangle) {
    // Clipping to the bounds keeps the writes below inside the table.
    const Rectangle r = rectangle.Intersection(m_cellBounds);
    const size_t width = size_t(std::max(0, int(m_cellBounds.GetWidth())));
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x)
            m_cellIndex[size_t(z - m_cellBounds.z0) * width + size_t(x - m_cellBounds.x0)] = nullptr;
}

void SectorArea::Forget(const Sector* sector) {
    // The pointer is only compared, because ForEachSectorList may pass one whose sector is already
    // destroyed. Each call runs through the whole table.
    std::replace(m_cellIndex.begin(), m_cellIndex.end(), static_cast<const ISector*>(sector),
                 static_cast<const ISector*>(nullptr));
}

OutlineEdge::SectorGrid SectorArea::GetCellGrid() const {
    OutlineEdge::SectorGrid grid;
    // Hands out the table itself, not a copy, so a grid must not be kept across a rebuild or a
    // load.
    grid.cells = m_cellIndex.empty() ? nullptr : m_cellIndex.data();
    grid.origin = GridPoint(m_cellBounds.x0, m_cellBounds.z0);
    grid.end = GridPoint(m_cellBounds.x1, m_cellBounds.z1);
    return grid;
}

// ---- save

void SectorArea::SerializeSectors(Tarnwick::Serializer& s, SectorVector& sectors) {
    SerializeSharedItems(s, sectors, 4, "sectors");
}

void SectorArea::SerializeZone(Tarnwick::Serializer& s) {
    // A new zone is made for loading, so whoever still holds the old one through GetZone does not
    // see it change.
    if (s.IsReading()) m_zone = std::make_shared<RectZone>();
    m_zone->Serialize(s);
}

void SectorArea::Serialize(Tarnwick::Serializer& s) {
    s.Mark("SectorArea_begin");
    uint32_t count = uint32_t(m_entries.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        // Empty groups are written too, to match the count above; reading drops them.
        for (Entry& entry : m_entries) SerializeSectors(s, entry.sectors);
    } else {
        s.RequireCount(count, 4, "sector types");
        m_entries.clear();
        // Table and bounds are reset together, since ClearCellIndex trusts the bounds to match the
        // table's size.
        m_cellIndex.clear();
        m_cellBounds = Rectangle();
        for (uint32_t i = 0; i < count; ++i) {
            SectorVector sectors;
            SerializeSectors(s, sectors);
            if (sectors.empty()) continue;
            // The group's place comes from the current project, which must therefore be set before
            // loading. Lists that share a type end up in one group.
            SectorVector& held = TakeEntry(sectors.front()->GetSectorType()).sectors;
            held.insert(held.end(), sectors.begin(), sectors.end());
        }
    }
    SerializeZone(s);
    s.ReadWrite16(m_floor);
    // The reserved values are kept as read, so saving again writes the same ones.
    s.SerializeInt(m_reserved[0]);
    s.SerializeInt(m_reserved[1]);
    s.Mark("SectorArea_end");
    // The cell table is not saved and can only be filled once the sectors are in place.
    if (s.IsReading()) RebuildCellIndex();
}

} // namespace Build
