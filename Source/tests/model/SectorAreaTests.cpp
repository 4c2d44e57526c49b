/*
 * Runs one floor's sector area through tracing, lookup, cutting, stacking, border grabbing and
 * saving, and compares what it holds with the counts kept by the sector types. The fixture owns a
 * small project and an area on floor 2, and each test draws rectangles into it through the same
 * list operation. Results are read back through the groups, the zone, grid points or cells.
 * Lookups by cell answer from an index, which the tests rebuild after tracing; the loaded area in
 * the save test is asked without that step.
 */
#include <gtest/gtest.h>
#include "Construction/Sectors/NoSectorFound.h"
#include "Construction/Sectors/SectorArea.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/SectorFixtures.h"

using namespace Build;
using SectorFixtures::CurrentProject;
using SectorFixtures::MakeFixed;
using SectorFixtures::MakeSector;
using SectorFixtures::RecordingServices;
namespace Fakes = Tarnwick::Fakes;

namespace {
// Members are built in the order they are declared, so the services and the project exist before
// the area, and the area is destroyed before them. Keep that order, since the area's groups point
// at types the project handed out.
struct Area {
    Area() : area(2) {
        hall = &project.AddType("Hall", {{"category", "SectorPublic"}, {"can_build_on", "no"}});
        flat = &project.AddType("Flat", {{"allow_balcony", "yes"}, {"need_scaffold", "false"}});
        terrace = &project.AddType("Terrace", {{"external", "true"}, {"tracable", "false"}, {"stacked_over", "Flat"}});
        stairs = &project.AddType(
            "Stairs",
            {{"category", "SectorCommunication"}, {"geometry", "fixedsize"}, {"size", "2,2"}, {"is_stairs", "yes"}});
    }
    // Adds the rectangles as sectors of the type, as tracing does.
    void Trace(SectorInfo& type, SectorArea::RectangleList rectangles) {
        // The list is taken by value because the operation gets it by non-const reference and may
        // change it. A type with no group yet gets one here.
        area.ForEachSectorList(rectangles, &type, &SectorArea::AddAndMergeSectors, SectorArea::OnlyTheType, 0);
    }
    // The 2 must match the floor given to the area in the constructor.
    int16_t Count(SectorInfo& type) { return type.GetCount(2); }
    // Matches types by address. The reference is to the area's own list, so it shows later
    // changes; copy it to keep a snapshot.
    const SectorArea::SectorVector& Sectors(const ISectorInfo& type) {
        for (const auto& entry : area.GetEntries())
            if (entry.type == &type) return entry.sectors;
        // Static because the reference returned must outlive the call.
        static const SectorArea::SectorVector none;
        return none;
    }

    RecordingServices services;
    CurrentProject project;
    SectorInfo *hall, *flat, *terrace, *stairs;
    SectorArea area;
};
} // namespace

TEST(SectorAreaTest, AddedRectanglesBecomeSectorsOfConnectedGroups) {
    Area a;
    a.Trace(*a.flat, {Rectangle(0, 0, 2, 2)});
    EXPECT_EQ(a.area.GetSectorCount(), 1);
    EXPECT_EQ(a.area.GetEntries().size(), 1u);
    EXPECT_EQ(a.Count(*a.flat), 1);
    a.Trace(*a.flat, {Rectangle(10, 0, 12, 2), Rectangle(20, 0, 22, 2)}); // apart
    EXPECT_EQ(a.Count(*a.flat), 3);
    a.Trace(*a.hall, {Rectangle(0, 10, 2, 12), Rectangle(2, 10, 4, 11)}); // sharing an edge
    EXPECT_EQ(a.Count(*a.hall), 1);
    EXPECT_EQ(a.Sectors(*a.hall).front()->GetArea(), 6);
    // Between two flats, touching both: one flat, the new one, holding all three.
    const Sector* before = a.Sectors(*a.flat)[1].get();
    a.Trace(*a.flat, {Rectangle(12, 0, 20, 1)});
    ASSERT_EQ(a.Sectors(*a.flat).size(), 2u);
    EXPECT_EQ(a.Count(*a.flat), 2);
    EXPECT_EQ(a.flat->GetCounts().total, 2);
    const auto& merged = a.Sectors(*a.flat).back();
    EXPECT_NE(merged.get(), before);
    // 4 + 8 + 4 cells: the strip of 8 meets one flat at x = 12 and the other at x = 20.
    EXPECT_EQ(merged->GetArea(), 16);
    // A corner is not enough.
    a.Trace(*a.flat, {Rectangle(2, 2, 3, 3)});
    EXPECT_EQ(a.Count(*a.flat), 3);
    // In order: the first flat, the two later flats, the hall, the strip between the flats and the
    // corner flat, 27 cells in all.
    EXPECT_EQ(a.area.GetZone()->GetArea(), 4 + 8 + 6 + 8 + 1);
}

// Groups follow the project's order of the types, not the order they came in.
TEST(SectorAreaTest, AreaOrderIsTheProjectsOrderOfTheTypes) {
    Area a;
    EXPECT_EQ(a.area.GetSectorCount(), 0);
    EXPECT_THROW(a.area.GetSectorByIndex(0), NoSectorFound);
    EXPECT_EQ(a.area.GetInsideArea(), 0);
    a.Trace(*a.flat, {Rectangle(2, 0, 4, 2)});
    a.Trace(*a.hall, {Rectangle(0, 0, 2, 2)});
    const auto hall = a.Sectors(*a.hall).front();
    const auto flat = a.Sectors(*a.flat).front();
    EXPECT_EQ(a.area.GetSectorIndex(hall), 0);
    EXPECT_EQ(a.area.GetSectorIndex(flat), 1);
    EXPECT_EQ(a.area.GetSectorByIndex(1), flat);
    EXPECT_THROW(a.area.GetSectorByIndex(2), NoSectorFound);
    EXPECT_THROW(a.area.GetSectorIndex(MakeSector(*a.flat, {Rectangle(0, 0, 1, 1)})), NoSectorFound);
    // Both hold the grid points of the shared edge; the hall comes first.
    EXPECT_EQ(&a.area.GetSectorTypeAt(GridPoint(2, 1)), a.hall);
    // For this lookup a sector includes its far edges: (4, 2) is the flat's last corner, while x =
    // 5 lies beyond it.
    EXPECT_EQ(&a.area.GetSectorTypeAt(GridPoint(4, 2)), a.flat);
    EXPECT_THROW(a.area.GetSectorTypeAt(GridPoint(5, 1)), NoSectorFound);
    // This lookup goes by cells: the hall covers x 0 and 1, the flat 2 and 3. So (2, 1) belongs to
    // the flat alone, and x = 4 is already outside.
    EXPECT_EQ(a.area.GetSectorAt(GridPoint(2, 1)), flat);
    EXPECT_THROW(a.area.GetSectorAt(GridPoint(4, 1)), NoSectorFound);
    // Starts with the hall so that the failed search can be seen to leave the caller's pointer as
    // it was.
    std::shared_ptr<Sector> found = hall;
    EXPECT_FALSE(a.area.FindSectorAt(GridPoint(4, 1), found));
    EXPECT_EQ(found, hall);
    EXPECT_TRUE(a.area.FindSectorAt(GridPoint(3, 1), found));
    EXPECT_EQ(found, flat);
}

TEST(SectorAreaTest, FilterKindsAndAreaSums) {
    Area a;
    a.Trace(*a.hall, {Rectangle(0, 0, 2, 2)});
    a.Trace(*a.flat, {Rectangle(4, 0, 7, 2)});
    a.Trace(*a.terrace, {Rectangle(10, 0, 11, 4)});
    auto names = [&](int kind) {
        SectorArea::SectorList sectors;
        a.area.CollectSectors(kind, sectors);
        std::string text;
        for (const auto& s : sectors) text += s->GetSectorType()->GetName() + " ";
        return text;
    };
    struct Case {
        int kind;
        const char* names;
    };
    // The types' attributes differ so that the kinds select differently: 1 leaves out the external
    // terrace, 4 keeps just the hall, 8 just the flat. Kinds past either end, 9 and -1, collect
    // nothing instead of everything.
    const Case cases[] = {{0, "Hall Flat Terrace "},
                          {1, "Hall Flat "},
                          {2, "Terrace "},
                          {3, "Flat Terrace "},
                          {4, "Hall "},
                          {5, "Hall Terrace "},
                          {6, "Hall Terrace "},
                          {7, "Terrace "},
                          {8, "Flat "},
                          {9, ""},
                          {-1, ""}};
    for (const Case& c : cases) EXPECT_EQ(names(c.kind), c.names) << c.kind;
    EXPECT_EQ(a.area.GetSectorsZone(1).GetArea(), 10);
    EXPECT_EQ(a.area.GetInsideArea(), 10);
    EXPECT_EQ(a.area.GetNonBuildableArea(), 4);
    SectorArea::SectorVector ofFlat;
    a.area.CollectSectorsOfDefinition(a.flat->GetDefinition(), ofFlat);
    EXPECT_EQ(ofFlat, a.Sectors(*a.flat));
}

TEST(SectorAreaTest, TheCellIndexCoversTheSectorsAndOneCellMore) {
    Area a;
    a.Trace(*a.hall, {Rectangle(2, 3, 5, 5)});
    a.Trace(*a.flat, {Rectangle(5, 3, 8, 4)});
    a.area.RebuildCellIndex();
    // The sectors together span (2, 3) to (8, 5), and the index adds one cell on each side.
    EXPECT_EQ(a.area.GetCellIndexBounds(), Rectangle(1, 2, 9, 6));
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(2, 3)), a.hall);
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(7, 3)), a.flat);
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(7, 4)), nullptr);
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(0, 0)), nullptr); // outside the index
    // The far edges of the cleared rectangle are excluded: x 0 to 2 and z 0 to 3 go, so (2, 3) is
    // emptied and (3, 3) stays. The rectangle may reach outside the index.
    a.area.ClearCellIndex(Rectangle(0, 0, 3, 4));
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(2, 3)), nullptr);
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(3, 3)), a.hall);
    // A sector that leaves the area leaves the index at once, whatever the callers clear.
    a.area.RemoveSector(a.Sectors(*a.flat).front());
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(6, 3)), nullptr);
    a.area.RebuildCellIndex();
    // With the flat gone the bounds shrink to the hall, (2, 3) to (5, 5), plus one cell. The
    // rebuild also restores the hall's cell that was cleared by hand.
    EXPECT_EQ(a.area.GetCellIndexBounds(), Rectangle(1, 2, 6, 6));
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(2, 3)), a.hall);
}

TEST(SectorAreaTest, CuttingTheMiddleLeavesTwoSectorsWithTheirStairs) {
    Area a;
    a.Trace(*a.flat, {Rectangle(0, 0, 6, 2)});
    auto left = MakeFixed(*a.stairs, 0, 0);
    auto right = MakeFixed(*a.stairs, 4, 0);
    a.Sectors(*a.flat).front()->AddFixedSector(left);
    a.Sectors(*a.flat).front()->AddFixedSector(right);
    a.area.RebuildCellIndex();
    // Takes the 4 cells between the two stairs, so 12 cells leave 8 and each stair stays with the
    // half that covers it.
    SectorArea::RectangleList cut = {Rectangle(2, 0, 4, 2)};
    a.area.ForEachSectorList(
        cut, a.flat,
        [](SectorArea& area, SectorArea::SectorVector& sectors, SectorArea::RectangleList& list, ISectorInfo*,
           int32_t extra) { area.CutSectors(sectors, list, extra == 1); },
        SectorArea::AllTypes, 1);
    const auto& flats = a.Sectors(*a.flat);
    ASSERT_EQ(flats.size(), 2u);
    EXPECT_EQ(flats[0]->GetBoundingBox(), Rectangle(0, 0, 2, 2));
    EXPECT_EQ(flats[1]->GetBoundingBox(), Rectangle(4, 0, 6, 2));
    EXPECT_EQ(flats[0]->GetFixedSectors(), (Sector::FixedSectors{left}));
    EXPECT_EQ(flats[1]->GetFixedSectors(), (Sector::FixedSectors{right}));
    EXPECT_EQ(a.Count(*a.flat), 2);
    EXPECT_EQ(a.Count(*a.stairs), 2);
    EXPECT_EQ(a.area.GetZone()->GetArea(), 8);
    // Cutting what is left of the right flat removes it, from the index too.
    a.area.RebuildCellIndex();
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(5, 1)), a.flat);
    // CutSectors shortens the vector it is given. This is the area's own list, so the group itself
    // loses the flat, and the flat's stairs leave the count with it.
    SectorArea::SectorVector& held = const_cast<SectorArea::SectorVector&>(flats);
    a.area.CutSectors(held, {Rectangle(4, 0, 6, 2)}, false);
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(a.area.GetSectorTypeAtCell(GridPoint(5, 1)), nullptr);
    EXPECT_EQ(a.Count(*a.stairs), 1);
}

TEST(SectorAreaTest, CuttingFixedSizeSectorsTakesThemWhole) {
    Area a;
    SectorInfo& shaft = a.project.AddType("Shaft", {{"geometry", "fixedsize"}, {"size", "2,2"}});
    a.area.AddSector(MakeSector(shaft, {Rectangle(0, 0, 2, 2)}));
    // A copy, so the check below shows what the cut does to the vector passed in. One covered cell
    // of the 2 by 2 shaft is enough to take all of it.
    SectorArea::SectorVector shafts = a.Sectors(shaft);
    a.area.CutSectors(shafts, {Rectangle(0, 0, 1, 1)}, false);
    EXPECT_TRUE(shafts.empty());
    SectorArea::RectangleList list = {Rectangle(0, 0, 10, 1)};
    a.Trace(*a.hall, {Rectangle(2, 0, 4, 1)});
    // The list is changed in place: 10 cells less the hall's 2 leave 8. Just the hall's vector is
    // passed, so the shaft's place at x 0 to 2 is not subtracted.
    a.area.SubtractSectorZones(const_cast<SectorArea::SectorVector&>(a.Sectors(*a.hall)), list);
    EXPECT_EQ(RectZone(list).GetArea(), 8);
}

TEST(SectorAreaTest, ListOperationsVisitTheSelectedTypes) {
    Area a;
    a.Trace(*a.hall, {Rectangle(0, 0, 1, 1)});
    a.Trace(*a.terrace, {Rectangle(3, 0, 4, 1)});
    std::vector<std::string> visited;
    const SectorArea::ListOperation visit = [&](SectorArea&, SectorArea::SectorVector& sectors,
                                                SectorArea::RectangleList&, ISectorInfo*, int32_t) {
        visited.push_back(sectors.empty() ? "empty" : sectors.front()->GetSectorType()->GetName());
    };
    SectorArea::RectangleList none;
    // The flat has no group yet and this call creates it: it is visited as empty here, and again
    // between the hall and the terrace when all types are asked for.
    a.area.ForEachSectorList(none, a.flat, visit, SectorArea::OnlyTheType, 0);
    a.area.ForEachSectorList(none, a.flat, visit, SectorArea::OtherTypes, 0);
    a.area.ForEachSectorList(none, a.flat, visit, SectorArea::AllTypes, 0);
    // 3 is none of the selections used above and visits nothing: the six entries are 1 + 2 + 3
    // from the earlier calls.
    a.area.ForEachSectorList(none, a.flat, visit, 3, 0);
    EXPECT_EQ(visited, (std::vector<std::string>{"empty", "Hall", "Terrace", "Hall", "empty", "Terrace"}));
}

TEST(SectorAreaTest, FixedSectorsStackIntoTheFirstSectorThatHoldsThem) {
    Area a;
    SectorInfo& closed = a.project.AddType("Closed", {{"forbidden", "Stairs"}});
    a.Trace(closed, {Rectangle(0, 0, 4, 4)});
    a.Trace(*a.flat, {Rectangle(10, 0, 12, 2), Rectangle(0, 10, 4, 14)});
    const auto fixed = MakeFixed(*a.stairs, 1, 11);
    uint32_t reference = 0;
    EXPECT_FALSE(a.area.FindStackTarget(*MakeFixed(*a.stairs, 1, 1), reference)); // the type forbids stairs
    EXPECT_EQ(reference, SectorArea::NoSector);
    ASSERT_TRUE(a.area.FindStackTarget(*fixed, reference));
    // The first 1 is the flat's type index, the second its second rectangle. The stairs cover (1,
    // 11) to (3, 13), which fits inside (0, 10) to (4, 14).
    EXPECT_EQ(reference, SectorArea::PackReference(1, 1));
    EXPECT_TRUE(a.area.IsStackTargetValid(*fixed, reference));
    EXPECT_FALSE(a.area.IsStackTargetValid(*MakeFixed(*a.stairs, 3, 11), reference)); // half outside
    EXPECT_FALSE(a.area.IsStackTargetValid(*fixed, SectorArea::NoSector));
    EXPECT_FALSE(a.area.StackFixedSector(fixed, SectorArea::PackReference(1, 2))); // the index of the end
    EXPECT_FALSE(a.area.StackFixedSector(fixed, SectorArea::PackReference(9, 0)));
    EXPECT_EQ(a.area.GetSectorOfType(1, 2), nullptr);
    ASSERT_TRUE(a.area.StackFixedSector(fixed, reference));
    EXPECT_EQ(a.area.GetSectorOfType(1, 1)->GetFixedSectors(), (Sector::FixedSectors{fixed}));
    EXPECT_EQ(a.area.GetSectorTypeIndex(*a.area.GetSectorOfType(1, 1)), 1);
    Sector::FixedSectors stairs;
    a.area.CollectFixedSectorsOfKind(0, stairs);
    EXPECT_EQ(stairs, (Sector::FixedSectors{fixed}));
    std::list<GridPoint> positions;
    a.area.CollectFixedSectorPositions("Stairs", positions);
    // The position is the middle of the 2 by 2 footprint, (1, 11) plus one each way.
    EXPECT_EQ(positions, (std::list<GridPoint>{GridPoint(2, 12)}));
}

TEST(SectorAreaTest, GrabBorderFindsTheWallBetweenTwoSectors) {
    Area a;
    a.Trace(*a.hall, {Rectangle(0, 0, 3, 3)});
    a.Trace(*a.flat, {Rectangle(3, 0, 6, 3)});
    a.area.RebuildCellIndex();
    OutlineEdge piece;
    // The cell (3, 1) is the flat's; the type argument says whose border is wanted. The whole wall
    // from z = 0 to 3 comes back, not just the edge by that cell.
    ASSERT_TRUE(a.area.GrabBorder(GridPoint(3, 1), *a.hall, piece));
    EXPECT_EQ(piece.GetStart(), GridPoint(3, 0));
    EXPECT_EQ(piece.GetEnd(), GridPoint(3, 3));
    EXPECT_EQ(piece.outside, a.Sectors(*a.flat).front().get());
    EXPECT_FALSE(a.area.GrabBorder(GridPoint(5, 1), *a.hall, piece));
    EXPECT_FALSE(a.area.GrabBorder(GridPoint(1, 1), *a.terrace, piece));
}

TEST(SectorAreaTest, RoundTripsThroughASave) {
    Area a;
    a.Trace(*a.flat, {Rectangle(4, 0, 6, 2)});
    a.Trace(*a.hall, {Rectangle(0, 0, 2, 2), Rectangle(8, 0, 9, 1)});
    SectorArea::RectangleList none;
    a.area.ForEachSectorList(
        none, a.terrace,
        [](SectorArea&, SectorArea::SectorVector&, SectorArea::RectangleList&, ISectorInfo*, int32_t) {},
        SectorArea::OnlyTheType, 0); // an empty group for the terrace
    ASSERT_EQ(a.area.GetEntries().size(), 3u);
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { a.area.Serialize(s); });
    SectorArea loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetFloor(), 2);
    ASSERT_EQ(loaded.GetEntries().size(), 2u); // the empty group is dropped
    EXPECT_EQ(loaded.GetEntries().front().type, a.hall);
    EXPECT_EQ(loaded.GetEntries().front().sectors.size(), 2u);
    EXPECT_EQ(loaded.GetEntries().back().type, a.flat);
    EXPECT_EQ(loaded.GetZone()->GetArea(), 9);
    // RebuildCellIndex is not called on the loaded area, so loading must leave the index ready.
    EXPECT_EQ(loaded.GetSectorTypeAtCell(GridPoint(5, 1)), a.flat);
    // Written again, the same less the empty group's count.
    const Fakes::Bytes again = Fakes::Write([&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(again.size(), bytes.size() - 4);
}
