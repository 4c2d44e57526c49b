/*
 * Checks a sector's model through its public calls and compares cells, counts and bytes with
 * values worked out by hand. Each sector or window test first builds a Site, which puts up a
 * current project with three types and a set of recording services. The sector calls then leave
 * their traces in those services (stacked, redrawn, shown, restored, registered) and in the
 * per-floor counts of the types, and the tests read them back. Because these lists and counts grow
 * over a test, the order of the calls is part of what is checked. The save tests go both ways:
 * bytes written by hand for old versions are read in, and live objects are written and read again.
 */
#include <gtest/gtest.h>
#include <functional>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Decorations/DecorationComponent.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/Sectors/DecorableWindow.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/SectorFixtures.h"

using namespace Build;
using SectorFixtures::CurrentProject;
using SectorFixtures::MakeFixed;
using SectorFixtures::MakeSector;
using SectorFixtures::RecordingServices;
using SectorFixtures::Zone;
namespace Fakes = Tarnwick::Fakes;

namespace {
// The smallest decoration that can be placed. Its layout, handed to the base class, is what the
// tests vary, and Place does nothing because they look at the placement list instead of at the
// site.
class Decoration : public DecorationComponent {
public:
    explicit Decoration(int32_t layout, bool single = true) : DecorationComponent(layout), m_single(single) {}
    void Place(IDecorable&) override {}
    int32_t GetKind() const override { return LegoKindOfDecoration; }
    bool NeedsSingleCell() const override { return m_single; }

private:
    bool m_single;
};

// Types of the tests' project: a room, stairs and a lift cage.
struct Site {
    // The room is added first, and the version 53 save below relies on it: that save names its
    // sector type by the number 0 and expects this room back.
    Site() {
        room = &project.AddType("Room");
        stairs = &project.AddType(
            "STAIRS_NORMAL",
            {{"category", "SectorCommunication"}, {"geometry", "fixedsize"}, {"size", "2,2"}, {"is_stairs", "yes"}});
        lift = &project.AddType(
            "LIFT_CAGE",
            {{"category", "SectorCommunication"}, {"geometry", "fixedsize"}, {"size", "1,1"}, {"is_lift", "yes"}});
    }
    // Adding a window looks walls up in the building manager, which it then makes.
    ~Site() {
        // A manager that was there before the test is left for its owner; one made during the test
        // is deleted here. The destructor's body runs before the members go, so the services and
        // the project still exist at that moment.
        if (!hadManager) BuildingConstruction::BuildingManager::DeleteInstance();
    }
    // Floor 2 is the floor on which the fixtures put sectors when a test names none, so most calls
    // can leave it out.
    int16_t Count(ISectorInfo& type, int16_t floor = 2) { return static_cast<SectorInfo&>(type).GetCount(floor); }

    // Must stay the first member: members are initialised in the order of declaration, so the
    // check is made before the services and the project are built.
    const bool hadManager = BuildingConstruction::BuildingManager::HasInstance();
    RecordingServices services;
    CurrentProject project;
    SectorInfo *room, *stairs, *lift;
};

// Low byte first: 258 gives the bytes 2, 1 and -1 gives 255, 255.
Fakes::Bytes Le16(int16_t v) { return {uint8_t(v), uint8_t(uint16_t(v) >> 8)}; }

// A zone of one rectangle as the zone's save writes it.
Fakes::Bytes ZoneBytes(const Rectangle& r) {
    using Fakes::Cat;
    // Thirteen zero 32-bit values, 52 bytes, close the zone. The rectangle itself goes in twice,
    // as the single entry of the list and once more after it, so this helper fits zones of one
    // rectangle and no others.
    Fakes::Bytes cells;
    for (int i = 0; i < 13; ++i) cells = Cat({cells, Fakes::Le32(0)});
    const Fakes::Bytes rectangle = Cat({Le16(r.x0), Le16(r.z0), Le16(r.x1), Le16(r.z1)});
    return Cat({{0},
                Fakes::Hash("ListCollection"),
                Fakes::Le32(1),
                rectangle,
                Fakes::Hash("EndListCollection"),
                rectangle,
                cells});
}
} // namespace

// The key comes from the type alone, so sectors without cells will do. Neither type names a
// category, which shows that SectorHome is the default, and the balcony flag adds a fourth part to
// the key.
TEST(SectorTest, DecorationKeysNameTheCategoryAndTheType) {
    Site site;
    SectorInfo& balcony = site.project.AddType("Balcony", {{"is_balcony", "true"}});
    EXPECT_EQ(MakeSector(balcony, {})->GetDecorationKey(), "Sector;SectorHome;Balcony;is_balcony");
    EXPECT_EQ(MakeSector(*site.room, {})->GetDecorationKey(), "Sector;SectorHome;Room");
}

TEST(SectorTest, CellsPointsAndTheTypesBounds) {
    Site site;
    SectorInfo& bounded = site.project.AddType("Bounded");
    // The definition is handed out as const, so the test casts that away to set the bounds on the
    // type itself. The sector has no bounds of its own and asks its type.
    SectorDefinition& d = const_cast<SectorDefinition&>(bounded.GetDefinition());
    d.SetAreaBounds(4, 10);
    d.SetThicknessBounds(3, 5);
    const auto sector = MakeSector(bounded, {Rectangle(2, 3, 8, 5)}); // 6 x 2: area 12
    // Points include the far border and cells do not: (8, 5) is the last corner of the rectangle,
    // while its cells run from 2 to 7 in x and from 3 to 4 in z.
    EXPECT_TRUE(sector->ContainsPoint(8, 5));
    EXPECT_FALSE(sector->ContainsCell(8, 5));
    EXPECT_TRUE(sector->ContainsCell(7, 4));
    EXPECT_FALSE(sector->ContainsCell(1, 4));
    EXPECT_EQ(sector->GetArea(), 12);
    EXPECT_EQ(sector->GetLength(), 6);
    EXPECT_EQ(sector->GetThickness(), 2);
    EXPECT_TRUE(sector->IsAreaAboveMinimum());
    EXPECT_FALSE(sector->IsAreaBelowMaximum());
    EXPECT_FALSE(sector->IsAreaInBounds());
    // The thickness is the shorter side, 2, which is under the minimum of 3. The area of 12 breaks
    // the other end of its range, being over 10.
    EXPECT_FALSE(sector->IsThicknessAboveMinimum());
    EXPECT_FALSE(sector->IsLengthBelowMaximum()); // the length goes against the maximum thickness
    EXPECT_FALSE(sector->IsThicknessInBounds());
    // The default maximum -1 is 65535: it never fails.
    const auto open = MakeSector(*site.room, {Rectangle(0, 0, 200, 200)});
    // 200 x 200 is 40000 cells, more than a signed 16-bit number can hold, so this also fails if
    // the area or the maximum is ever compared as a signed short.
    EXPECT_TRUE(open->IsAreaInBounds() && open->IsThicknessInBounds());
}

TEST(SectorTest, ExtendWithTakesTouchingCandidatesPassAfterPass) {
    Site site;
    auto sector = std::make_shared<Sector>(site.room, int16_t(2));
    // The sector starts empty and takes the first candidate as it is. On the first pass (4, 1, 5,
    // 2) meets the zone at the corner (4, 1) and is passed over; once (3, 1, 4, 3) is in, the two
    // share the side x = 4 and the second pass takes it. The order of the list matters for this.
    std::list<Rectangle> candidates = {Rectangle(0, 0, 2, 2), Rectangle(5, 5, 6, 6), Rectangle(2, 0, 4, 1),
                                       Rectangle(4, 1, 5, 2), Rectangle(3, 1, 4, 3)};
    EXPECT_EQ(sector->ExtendWith(candidates), sector);
    EXPECT_EQ(candidates, (std::list<Rectangle>{Rectangle(5, 5, 6, 6)})); // (4, 1) came in on the second pass
    // 4 + 2 + 2 + 1 cells, from the four candidates taken.
    EXPECT_EQ(sector->GetArea(), 9);
    // The services hear of the sector once for the whole call, not once per candidate or per pass.
    EXPECT_EQ(site.services.stacked, (std::vector<Sector*>{sector.get()}));
    EXPECT_EQ(site.services.redrawn, (std::vector<Sector*>{sector.get()}));
    // Null tells the caller that nothing touched the sector. The candidates are then left as they
    // were and the services are not called again.
    EXPECT_EQ(sector->ExtendWith(candidates), nullptr);
    EXPECT_EQ(candidates.size(), 1u);
    EXPECT_EQ(site.services.stacked.size(), 1u);
}

// Adjacent means sharing a stretch of side and having the same type. The first two rooms share x =
// 4 from z = 1 to 3, the corner room meets the second at the point (8, 3) alone, and the last one
// shares a full side but has another type.
TEST(SectorTest, MergeTakesTheCellsAndTheFixedSectorsOfTheOther) {
    Site site;
    auto a = MakeSector(*site.room, {Rectangle(0, 0, 4, 4)});
    auto b = MakeSector(*site.room, {Rectangle(4, 1, 8, 3)});
    auto corner = MakeSector(*site.room, {Rectangle(8, 3, 9, 4)});
    SectorInfo& other = site.project.AddType("Other");
    auto beside = MakeSector(other, {Rectangle(0, 4, 4, 6)});
    b->AddFixedSector(MakeFixed(*site.stairs, 5, 1));
    EXPECT_TRUE(a->IsAdjacentSameType(*b));
    EXPECT_FALSE(b->IsAdjacentSameType(*corner)); // a corner is not enough
    EXPECT_FALSE(a->IsAdjacentSameType(*beside));
    a->Merge(*b);
    EXPECT_EQ(a->GetArea(), 24);
    ASSERT_EQ(a->GetFixedSectors().size(), 1u);
    // The fixed sector is shared and not copied: after the merge both sectors hold the same
    // object, and the one merged in still lists it.
    EXPECT_EQ(a->GetFixedSectors()[0], b->GetFixedSectors()[0]);
    // The stairs at (5, 1) are 2 x 2, so they cover the cells 5 and 6 in x and 1 and 2 in z; x = 7
    // is the first one past them.
    EXPECT_TRUE(a->IsInFixedSector(6, 2));
    EXPECT_FALSE(a->IsInFixedSector(7, 2));
    EXPECT_EQ(site.services.stacked, (std::vector<Sector*>{a.get()}));
}

TEST(SectorTest, AFixedSectorReplacesTheOnesItOverlaps) {
    Site site;
    site.project.SetKind(1);
    std::vector<int16_t> texts;
    // Declared after the texts it fills, so that it is destroyed before them. The cast to
    // BlockMessage holds because the recorder is given this one message id.
    SectorFixtures::MessageRecorder recorder({MSG_TUTORIAL_TEXT_DONE}, [&](const Tarnwick::Message& m) {
        texts.push_back(static_cast<const BlockMessage&>(m).x);
    });
    auto sector = MakeSector(*site.room, {Rectangle(0, 0, 6, 4)});
    auto stairs = MakeFixed(*site.stairs, 1, 1);
    auto other = MakeFixed(*site.stairs, 4, 2);
    // The two stairs cover (1, 1) to (3, 3) and (4, 2) to (6, 4). They do not overlap, so both
    // stay and the count on the floor becomes 2.
    sector->AddFixedSector(stairs);
    sector->AddFixedSector(other);
    EXPECT_EQ(site.Count(*site.stairs), 2);
    auto lift = MakeFixed(*site.lift, 2, 2); // on the first stairs only
    sector->AddFixedSector(lift);
    EXPECT_EQ(sector->GetFixedSectors(), (Sector::FixedSectors{other, lift}));
    // Replacing a fixed sector takes it out of its type's counts, on the floor and in the total,
    // before the test reads them.
    EXPECT_EQ(site.Count(*site.stairs), 1);
    EXPECT_EQ(site.stairs->GetCounts().total, 1);
    EXPECT_EQ(site.Count(*site.lift), 1);
    ASSERT_EQ(site.services.restored.size(), 1u);
    EXPECT_EQ(site.services.restored[0].fixed, stairs.get());
    // The whole footprint of the replaced stairs is restored, not just the cell the lift takes,
    // and with the category of the stairs. Compare the cut further down, which restores with the
    // category of the room.
    EXPECT_EQ(site.services.restored[0].rectangle, Rectangle(1, 1, 3, 3));
    EXPECT_EQ(site.services.restored[0].category, SectorCategories::Communication);
    EXPECT_EQ(site.services.shown, (std::vector<SectorFixed*>{stairs.get(), other.get(), lift.get()}));
    // One message per sector added: 2276 for either stairs and 2277 for the lift. Removing the
    // first stairs sends none.
    EXPECT_EQ(texts, (std::vector<int16_t>{2276, 2276, 2277}));
    std::list<GridPoint> positions;
    sector->CollectFixedSectorPositions("STAIRS_NORMAL", positions);
    EXPECT_EQ(positions, (std::list<GridPoint>{GridPoint(5, 3)})); // the centre cell
    Sector::FixedSectors lifts, stairsFound;
    // Kind 1 finds the lift. Kinds 0 and 2 are collected into one list, which shows that the calls
    // append to it and that the stairs come out once.
    sector->CollectFixedSectorsOfKind(1, lifts);
    sector->CollectFixedSectorsOfKind(0, stairsFound);
    sector->CollectFixedSectorsOfKind(2, stairsFound);
    EXPECT_EQ(lifts, (Sector::FixedSectors{lift}));
    EXPECT_EQ(stairsFound, (Sector::FixedSectors{other}));
    RectZone all, named;
    sector->CollectFixedSectorZone(Sector::AllFixed, all);
    sector->CollectFixedSectorZone("LIFT_CAGE", named);
    // The remaining stairs give 4 cells and the lift 1; the replaced stairs no longer count.
    EXPECT_EQ(all.GetArea(), 5);
    EXPECT_EQ(named.GetArea(), 1);
    // A rectangle without height is a line. At z = 3 it runs through the middle of the stairs,
    // which reach from 2 to 4; at z = 1 it passes clear of both remaining fixed sectors, which
    // start at z = 2.
    EXPECT_TRUE(sector->HasFixedSectorCrossing(Rectangle(0, 3, 6, 3)));
    EXPECT_FALSE(sector->HasFixedSectorCrossing(Rectangle(0, 1, 6, 1)));
}

// The stairs at (4, 0) lie outside the left sector's new zone and inside the right one's, so they
// change owner. The count stays at 2, as a hand-over neither adds nor removes a fixed sector.
TEST(SectorTest, ResetZoneHandsOverTheFixedSectorsOutsideIt) {
    Site site;
    auto left = MakeSector(*site.room, {Rectangle(0, 0, 6, 2)});
    auto right = std::make_shared<Sector>(site.room, int16_t(2));
    auto kept = MakeFixed(*site.stairs, 0, 0);
    auto moved = MakeFixed(*site.stairs, 4, 0);
    left->AddFixedSector(kept);
    left->AddFixedSector(moved);
    right->SetZone(std::make_shared<RectZone>(Rectangle(3, 0, 6, 2)));
    left->ResetZone(std::make_shared<RectZone>(Rectangle(0, 0, 3, 2)), *right);
    EXPECT_EQ(left->GetFixedSectors(), (Sector::FixedSectors{kept}));
    EXPECT_EQ(right->GetFixedSectors(), (Sector::FixedSectors{moved}));
    EXPECT_EQ(site.Count(*site.stairs), 2);
    EXPECT_EQ(left->GetArea(), 6);
}

// The strip from x = 3 to 4 splits the room in two. The sector keeps the part on the left, the
// list of pieces receives the other part but not the kept one, and a fixed sector stays only if it
// lies wholly in the kept part.
TEST(SectorTest, CutZoneKeepsTheFirstPartAndDropsWhatLeftIt) {
    Site site;
    auto sector = MakeSector(*site.room, {Rectangle(0, 0, 6, 2)});
    auto inFirst = MakeFixed(*site.lift, 0, 0);
    auto acrossCut = MakeFixed(*site.stairs, 2, 0);
    auto inSecond = MakeFixed(*site.lift, 5, 1);
    for (auto& f : {inFirst, acrossCut, inSecond}) sector->AddFixedSector(f);
    std::list<RectZone> pieces;
    Sector::FixedSectors dropped;
    sector->CutZone(Zone({Rectangle(3, 0, 4, 2)}), pieces, dropped);
    EXPECT_EQ(sector->GetZone()->GetBoundingBox(), Rectangle(0, 0, 3, 2));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces.front().GetBoundingBox(), Rectangle(4, 0, 6, 2));
    // The stairs run from x = 2 to 4, across the cut, and the second lift stands in the part that
    // left. Both are handed back to the caller and taken out of the counts.
    EXPECT_EQ(dropped, (Sector::FixedSectors{acrossCut, inSecond}));
    EXPECT_EQ(sector->GetFixedSectors(), (Sector::FixedSectors{inFirst}));
    EXPECT_EQ(site.Count(*site.stairs), 0);
    EXPECT_EQ(site.Count(*site.lift), 1);
    // The cells the stairs kept in the sector get the room's marks back.
    ASSERT_EQ(site.services.restored.size(), 1u);
    // Just the overlap of the dropped stairs with the kept zone is restored, the column x = 2. The
    // dropped lift has no cell there and so leaves no entry.
    EXPECT_EQ(site.services.restored[0].rectangle, Rectangle(2, 0, 3, 2));
    EXPECT_EQ(site.services.restored[0].category, SectorCategories::Home);
}

TEST(SectorTest, DesignatedCellsKeepOffTheEdgeAndTheSupplyAreas) {
    Site site;
    auto big = MakeSector(*site.room, {Rectangle(0, 0, 10, 10)});
    // Shrinking by 1 leaves (1, 1) to (9, 9), 8 cells thick; shrinking by 3 more, as 7 / 2 rounds
    // down, leaves (4, 4) to (6, 6), and its first cell is the answer.
    EXPECT_EQ(big->GetDesignatedCell(), GridPoint(4, 4)); // shrunk by 1, then by (8 - 1) / 2
    auto sector = MakeSector(*site.room, {Rectangle(0, 0, 4, 4)});
    site.services.supplyAreas = Zone({Rectangle(2, 2, 3, 3)});
    EXPECT_FALSE(sector->CanDesignateCell(0, 1)); // on the edge
    EXPECT_FALSE(sector->CanDesignateCell(2, 2)); // in a supply area
    EXPECT_TRUE(sector->CanDesignateCell(1, 2));
    // The last argument says whether to take the mark off: false designates the cell, true frees
    // it. The call on (2, 2) leaves no mark, because that cell lies in a supply area.
    sector->SetCellDesignated(1, 1, false);
    sector->SetCellDesignated(2, 1, false);
    sector->SetCellDesignated(2, 2, false);
    EXPECT_FALSE(sector->CanDesignateCell(1, 1)); // already designated
    EXPECT_EQ(sector->GetDesignatedCells(), (std::list<GridPoint>{GridPoint(1, 1), GridPoint(2, 1)}));
    // With the inner cells all in supply areas, the calls go round the designated cells.
    site.services.supplyAreas = Zone({Rectangle(0, 0, 4, 4)});
    // Four calls on two cells show the sector remembers where it stopped and starts over after the
    // last one.
    std::vector<GridPoint> got;
    for (int i = 0; i < 4; ++i) got.push_back(sector->GetDesignatedCell());
    EXPECT_EQ(got, (std::vector<GridPoint>{GridPoint(1, 1), GridPoint(2, 1), GridPoint(1, 1), GridPoint(2, 1)}));
    sector->SetCellDesignated(1, 1, true);
    sector->SetCellDesignated(2, 1, true);
    // With no inner cell left and nothing designated, the pick is random, so the test can ask no
    // more than that the cell belongs to the sector.
    const GridPoint random = sector->GetDesignatedCell();
    EXPECT_TRUE(sector->ContainsCell(random.x, random.z));
}

// Kind 1 gives the score of the key factor, here 2 and 0.5, kind 2 the mean of the samples, and
// kind 0 the sum of both, held at 5. An unknown kind gives 1.
TEST(SectorTest, QualityScoresOfTheThreeKinds) {
    Site site;
    site.room->ComputeKeyFactorScores({SectorInfo::ChoiceOption{{1, 1, 0, 0, 0, 0, 0, 0, 0}, {2, 0.5f}}});
    auto sector = MakeSector(*site.room, {Rectangle(0, 0, 2, 2)});
    struct Case {
        int kind, keyFactor;
        float score;
    };
    // Without samples kind 0 gives 0 even where the key factor scores 2: the sum counts only once
    // there is something to average.
    const Case fresh[] = {{0, 0, 0.f}, {1, 0, 2.f}, {2, 0, 0.f}, {0, 1, 0.f}, {3, 0, 1.f}, {-1, 0, 1.f}};
    for (const Case& c : fresh) EXPECT_EQ(sector->GetQualityScore(c.kind, c.keyFactor), c.score) << c.kind;
    sector->AddQualitySample(1.5f);
    sector->AddQualitySample(2.5f);
    EXPECT_EQ(sector->GetQualityMean(), 2.f);
    // The mean is 2 here, so kind 0 gives 2 + 2 = 4 for the first key factor and 0.5 + 2 = 2.5 for
    // the second.
    const Case worked[] = {{0, 0, 4.f}, {0, 1, 2.5f}, {1, 1, 0.5f}, {2, 0, 2.f}, {3, 0, 1.f}};
    for (const Case& c : worked) EXPECT_EQ(sector->GetQualityScore(c.kind, c.keyFactor), c.score) << c.kind;
    sector->AddQualitySample(8);
    EXPECT_EQ(sector->GetQualityMean(), 4.f);
    EXPECT_EQ(sector->GetQualityScore(0, 0), 5.f); // 6, held at 5
}

TEST(SectorTest, TheNearestOutlinePieceTellsTheSectorAcrossIt) {
    Site site;
    auto a = MakeSector(*site.room, {Rectangle(0, 0, 6, 2), Rectangle(0, 2, 2, 6)});
    auto b = MakeSector(*site.room, {Rectangle(6, 0, 8, 2)});
    // The cells (-1, -1) to (8, 6) of the site.
    std::vector<const ISector*> cells(9 * 7, nullptr);
    // The grid has a border of one empty cell to the north and west of the sectors, so looking up
    // the cell across the outline at x = 0 stays inside the array and finds null.
    const OutlineEdge::SectorGrid grid{cells.data(), GridPoint(-1, -1), GridPoint(8, 6)};
    // Cells are stored row by row, 9 to a row, and shifted by one for the border: (6, 0) is at 1 *
    // 9 + 7 = 16. It returns a reference so that the loop below can write through it.
    auto at = [&](int x, int z) -> const ISector*& { return cells[size_t((z + 1) * 9 + (x + 1))]; };
    for (int z = 0; z < 2; ++z)
        for (int x = 6; x < 8; ++x) at(x, z) = b.get();
    OutlineEdge edge;
    ASSERT_TRUE(a->FindNearestOutline(GridPoint(0, 4), grid, edge));
    EXPECT_EQ(edge.GetStart(), GridPoint(0, 6)); // the west side of both rectangles, walked north
    EXPECT_EQ(edge.GetEnd(), GridPoint(0, 0));
    EXPECT_EQ(edge.inside, a.get());
    EXPECT_EQ(edge.outside, nullptr);
    // The outline is walked with the sector on the right hand: north along the west side, south
    // along the east side. The cell across decides the outside sector, here the neighbour.
    ASSERT_TRUE(a->FindNearestOutline(GridPoint(6, 1), grid, edge));
    EXPECT_EQ(edge.GetStart(), GridPoint(6, 0));
    EXPECT_EQ(edge.GetEnd(), GridPoint(6, 2));
    EXPECT_EQ(edge.outside, b.get());
    // (4, 4) lies in the notch of the L, in neither rectangle, and a point outside the sector
    // finds no outline.
    EXPECT_FALSE(a->FindNearestOutline(GridPoint(4, 4), grid, edge));
}

TEST(SectorTest, DecorationsTakeFreeCells) {
    Site site;
    auto sector = MakeSector(*site.room, {Rectangle(0, 0, 3, 3)});
    std::vector<DecorationPlacement> placements;
    // A new sector has no free cells until they are computed or added, and placing a decoration
    // then throws instead of returning an empty list.
    EXPECT_THROW(sector->PlaceDecoration(Decoration(DecorationComponent::Center), placements), NoDecorablePosition);
    sector->GetFreeCells().AddRectangle(Rectangle(1, 1, 2, 2));
    sector->PlaceDecoration(Decoration(DecorationComponent::Center), placements);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(GridPoint(placements[0].x, placements[0].z), GridPoint(1, 1));
    // The orientation is not fixed by the layout, so the test checks its range alone.
    EXPECT_GE(placements[0].orientation, 0);
    EXPECT_LE(placements[0].orientation, 3);
    EXPECT_TRUE(sector->GetFreeCells().IsEmpty());
}

TEST(SectorTest, RoundTripsThroughASave) {
    Site site;
    auto sector = MakeSector(*site.room, {Rectangle(0, 0, 4, 3), Rectangle(4, 0, 6, 1)});
    sector->AddFixedSector(MakeFixed(*site.stairs, 1, 1));
    sector->AddQualitySample(2);
    sector->AddQualitySample(3);
    sector->GetPositionList() = {GridPoint(1, 2), GridPoint(3, 4)};
    sector->GetPositionSet() = {GridPoint(5, 6)};
    sector->GetFreeCells().AddRectangle(Rectangle(0, 0, 1, 3));
    sector->AddWindowIfClear(std::make_unique<DecorableWindow>(*sector, GridPoint(0, 0), 3, 0));
    // A null window is kept as an entry, so the save must carry the gap and the load must give it
    // back at the same index.
    sector->AddWindowIfClear(nullptr);
    sector->RegisterDecorables();
    // The sector is read into a second object while the first one lives, so the two can be
    // compared. The site has to exist during the load: the types read must be the project's own
    // objects, which the checks below compare by address.
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { sector->Serialize(s); });
    auto loaded = std::make_shared<Sector>();
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded->Serialize(s); });
    EXPECT_EQ(loaded->GetSectorType(), site.room);
    EXPECT_EQ(loaded->GetFloor(), 2);
    EXPECT_EQ(loaded->GetArea(), 14);
    EXPECT_EQ(loaded->GetQualityMean(), 2.5f);
    ASSERT_EQ(loaded->GetFixedSectors().size(), 1u);
    EXPECT_EQ(loaded->GetFixedSectors()[0]->GetSectorType(), site.stairs);
    EXPECT_EQ(loaded->GetFixedSectors()[0]->GetFootprint(), Rectangle(1, 1, 3, 3));
    EXPECT_EQ(loaded->GetWasteSearchRadius(), 10);
    EXPECT_EQ(loaded->GetPositionList(), sector->GetPositionList());
    EXPECT_EQ(loaded->GetPositionSet(), sector->GetPositionSet());
    EXPECT_EQ(loaded->GetFreeCells().GetArea(), 3);
    ASSERT_EQ(loaded->GetWindows().size(), 2u);
    ASSERT_TRUE(loaded->GetWindows()[0]);
    EXPECT_FALSE(loaded->GetWindows()[1]);
    EXPECT_EQ(loaded->GetWindows()[0]->GetDecorationKey(), "Window;Big;SectorHome;Room");
    EXPECT_EQ(loaded->GetWindows()[0]->GetLength(), 3);
    // After the load the sector and its registered window are decorables again.
    EXPECT_TRUE(site.services.registered.count(loaded.get()));
    EXPECT_TRUE(site.services.registered.count(loaded->GetWindows()[0].get()));
    // The raw address serves as a key into the registered set after the window is gone; it is
    // never followed.
    DecorableWindow* window = loaded->GetWindows()[0].get();
    loaded.reset();
    EXPECT_FALSE(site.services.registered.count(window)); // the destructors unregister
}

// Before version 54 a sector held no free cells and no windows.
TEST(SectorTest, AVersion53SaveHasNoWindows) {
    using Fakes::Cat;
    using Fakes::Hash;
    using Fakes::Le32;
    Site site;
    // The fields must stay in this order, as the reader goes through them in sequence. 0x40400000
    // is 3.0 as a float, the mean expected below, and the 7 near the end is the waste search
    // radius.
    const Fakes::Bytes bytes =
        Cat({Le32(53), Hash("Sector_begin"), Hash("ISector"), Le16(3), Hash("SectorInfo"), Le32(0), Hash("SectorInfo"),
             Hash("EndISector"), ZoneBytes(Rectangle(1, 1, 4, 3)), Le32(0x40000000), Le32(0x40400000), Le32(0), Le16(7),
             Hash("ListCollection"), Le32(0), Hash("EndListCollection"), Le32(0), Hash("Sector_end")});
    auto loaded = std::make_shared<Sector>();
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded->Serialize(s); });
    EXPECT_EQ(loaded->GetSectorType(), site.room);
    EXPECT_EQ(loaded->GetFloor(), 3);
    EXPECT_EQ(loaded->GetArea(), 6);
    EXPECT_EQ(loaded->GetQualityMean(), 3.f);
    EXPECT_EQ(loaded->GetWasteSearchRadius(), 7);
    EXPECT_TRUE(loaded->GetFreeCells().IsEmpty());
    EXPECT_TRUE(loaded->GetWindows().empty());
    // The same sector written at version 53 reads back alike.
    const Fakes::Bytes written = Fakes::Write([&](Tarnwick::Serializer& s) { loaded->Serialize(s); }, true, 53);
    // Comparing the bytes is stricter than comparing the fields: it also holds the order, the
    // markers and the absence of the later fields when writing an old version.
    EXPECT_EQ(written, bytes);
}

TEST(DecorableWindowTest, KeysCellsAndPlacements) {
    Site site;
    SectorInfo& flat = site.project.AddType("Flat");
    auto sector = MakeSector(flat, {Rectangle(0, 0, 10, 10)});
    struct Case {
        GridPoint position;
        uint16_t length;
        int32_t orientation;
        const char* key;
        Rectangle cells;
        DecorationPlacement centre;
        DecorationPlacement first, last;
    };
    // Orientations 0 and 1 run along x, 2 and 3 along z. The centre lies (length - 1) / 2 cells
    // from the position, rounded down: 1 for a length of 3 or 4, 0 for 1 or 2. The last number of
    // the centre placement is 1 for even lengths, whose middle falls between two cells. A length
    // of 3 makes the window Big, 2 still Small.
    const Case cases[] = {
        {GridPoint(4, 7),
         3,
         0,
         "Window;Big;SectorHome;Flat",
         Rectangle(4, 7, 7, 8),
         {5, 7, 0, 0},
         {4, 7, 0, 0},
         {6, 8, 0, 0}},
        {GridPoint(2, 3),
         4,
         2,
         "Window;Big;SectorHome;Flat",
         Rectangle(2, 3, 3, 7),
         {2, 4, 2, 1},
         {2, 3, 2, 0},
         {3, 6, 2, 0}},
        {GridPoint(1, 0),
         2,
         1,
         "Window;Small;SectorHome;Flat",
         Rectangle(1, 0, 3, 1),
         {1, 0, 1, 1},
         {1, 0, 1, 0},
         {2, 1, 1, 0}},
        {GridPoint(9, 5),
         1,
         3,
         "Window;Small;SectorHome;Flat",
         Rectangle(9, 5, 10, 6),
         {9, 5, 3, 0},
         {9, 5, 3, 0},
         {10, 5, 3, 0}},
    };
    for (const Case& c : cases) {
        // Two equal windows, because a placement uses a window up and each layout needs a fresh
        // one.
        DecorableWindow centred(*sector, c.position, c.length, c.orientation);
        DecorableWindow bordered(*sector, c.position, c.length, c.orientation);
        EXPECT_EQ(centred.GetDecorationKey(), c.key);
        EXPECT_EQ(centred.GetFloor(), 2);
        EXPECT_EQ(centred.GetCells().GetBoundingBox(), c.cells);
        std::vector<DecorationPlacement> placements;
        centred.PlaceDecoration(Decoration(DecorationComponent::Center), placements);
        EXPECT_EQ(placements, (std::vector<DecorationPlacement>{c.centre})) << c.orientation;
        placements.clear();
        bordered.PlaceDecoration(Decoration(DecorationComponent::Borders), placements);
        EXPECT_EQ(placements, (std::vector<DecorationPlacement>{c.first, c.last})) << c.orientation;
        // One decoration takes the whole window.
        EXPECT_THROW(centred.PlaceDecoration(Decoration(DecorationComponent::Center), placements), NoDecorablePosition);
    }
    std::vector<DecorationPlacement> placements;
    DecorableWindow unlaid(*sector, GridPoint(0, 0), 2, 0);
    // A decoration without a layout still gives one placement.
    unlaid.PlaceDecoration(Decoration(DecorationComponent::NoLayout), placements);
    EXPECT_EQ(placements.size(), 1u);
    DecorableWindow other(*sector, GridPoint(0, 0), 2, 0);
    // A layout the window does not know adds no placement and throws nothing, but it takes the
    // window all the same: the next decoration is refused.
    other.PlaceDecoration(Decoration(7), placements);
    EXPECT_EQ(placements.size(), 1u);
    EXPECT_THROW(other.PlaceDecoration(Decoration(DecorationComponent::Center), placements), NoDecorablePosition);
}

TEST(DecorableWindowTest, TheRunOutsideTheWall) {
    Site site;
    auto sector = MakeSector(*site.room, {Rectangle(0, 0, 10, 10)});
    struct Case {
        int32_t orientation;
        GridPoint start;
        Rectangle run;
    };
    // The run is a line of no width, one step from the window's position: z + 1 for orientation 0,
    // z - 1 for 1, x + 1 for 2 and x - 1 for 3. It then goes on for the length, from 4 to 7 in x
    // or from 7 to 10 in z.
    const Case cases[] = {{0, GridPoint(4, 8), Rectangle(4, 8, 7, 8)},
                          {1, GridPoint(4, 6), Rectangle(4, 6, 7, 6)},
                          {2, GridPoint(5, 7), Rectangle(5, 7, 5, 10)},
                          {3, GridPoint(3, 7), Rectangle(3, 7, 3, 10)}};
    for (const Case& c : cases) {
        const DecorableWindow window(*sector, GridPoint(4, 7), 3, c.orientation);
        EXPECT_EQ(window.GetOutsideStart(), c.start) << c.orientation;
        EXPECT_EQ(window.GetOutsideRun(), c.run) << c.orientation;
    }
    // A window made for loading has no orientation yet, so its start stays at its position without
    // a step to any side.
    const DecorableWindow loaded;
    EXPECT_EQ(loaded.GetOrientation(), DecorableWindow::NoOrientation);
    EXPECT_EQ(loaded.GetOutsideStart(), GridPoint(0, 0));
}

// Saves before version 60 give the window the position of its first cell and no length.
TEST(DecorableWindowTest, AVersion59SaveHasNoLength) {
    using Fakes::Cat;
    using Fakes::Hash;
    using Fakes::Le32;
    Site site;
    auto sector = MakeSector(*site.room, {Rectangle(0, 0, 10, 10)});
    const std::string key = "Window;Big;SectorHome;Room";
    // The key is written as its length and then its characters, without a closing zero. No
    // position is written: (4, 7) has to come out of the zone.
    const Fakes::Bytes v59 =
        Cat({Le32(59), Hash("DecorableWindow_Begin"), Le32(uint32_t(key.size())), Fakes::Bytes(key.begin(), key.end()),
             Le16(2), Le32(0), ZoneBytes(Rectangle(4, 7, 7, 8)), Hash("DecorableWindow_End")});
    DecorableWindow old;
    Fakes::Read(v59, [&](Tarnwick::Serializer& s) { old.Serialize(s); });
    EXPECT_EQ(old.GetDecorationKey(), key);
    EXPECT_EQ(old.GetFloor(), 2);
    EXPECT_EQ(old.GetPosition(), GridPoint(4, 7));
    EXPECT_EQ(old.GetLength(), 0);
    EXPECT_EQ(old.GetCells().GetArea(), 3);

    DecorableWindow window(*sector, GridPoint(4, 7), 3, 0);
    // The same window at version 60 keeps what the older save lacks, its length of 3, which then
    // need not be worked out from the cells.
    const Fakes::Bytes v60 = Fakes::Write([&](Tarnwick::Serializer& s) { window.Serialize(s); }, true, 60);
    DecorableWindow loaded;
    Fakes::Read(v60, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetPosition(), GridPoint(4, 7));
    EXPECT_EQ(loaded.GetLength(), 3);
    EXPECT_EQ(loaded.GetOrientation(), 0);
}
