#include <gtest/gtest.h>
#include <filesystem>
#include "Construction/Decorations/DecorationComponent.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/Sectors/Checks/ConnexionCheck.h"
#include "Construction/Sectors/Checks/SectorTypeCheck.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorFixed.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using SectorGridFixture::Floors;
namespace Fakes = Tarnwick::Fakes;

namespace {
class Decoration : public DecorationComponent {
public:
    Decoration() : DecorationComponent(0) {}
    void Place(IDecorable&) override {}
    int32_t GetKind() const override { return 0; }
    bool NeedsSingleCell() const override { return true; }
};

const Rectangle Plot(10, 10, 20, 18);

// The ground floor of the plot, its ring drawn.
std::shared_ptr<SectorGrid> Ground(Floors& f, const RectZone& plot = RectZone(Plot)) {
    auto grid = f.GroundGrid(plot);
    grid->DrawRing();
    return grid;
}
} // namespace

TEST(FixedSectorTest, AnExternalItemFitsOnTheRingFacingAwayFromTheBuilding) {
    const struct {
        const char* what;
        GridPoint dropped;
        bool secondZone;
        bool placeable;
        Rectangle footprint;
    } cases[] = {
        // Centred on a zone cell: no ring cell under it.
        {"on the zone", GridPoint(15, 14), false, false, Rectangle(14, 13, 17, 15)},
        // Half outside the ring: the fifth step brings it in.
        {"half out", GridPoint(15, 8), false, true, Rectangle(15, 8, 18, 10)},
        // South of the plot, its back on another zone's band.
        {"back on a band", GridPoint(15, 18), true, false, Rectangle(14, 17, 17, 19)},
        {"south", GridPoint(15, 18), false, true, Rectangle(15, 18, 18, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Floors f;
        RectZone plot(Plot);
        if (c.secondZone) plot.AddRectangle(Rectangle(10, 22, 20, 26));
        auto grid = Ground(f, plot);
        grid->MoveFixedSectorPreview(c.dropped, *f.porch);
        const std::shared_ptr<SectorFixed> preview = grid->GetFixedSectorPreview();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->UpdatePlacement(false), c.placeable);
        EXPECT_EQ(preview->GetFootprint(), c.footprint);
        EXPECT_EQ(grid->PlaceFixedSector(), c.placeable);
    }
}

TEST(FixedSectorTest, PlacingOnTheRingTakesTheCellsCountsTheItemAndOffersTheNext) {
    Floors f;
    auto grid = Ground(f);
    const int32_t ring = grid->GetRingZone().GetArea();
    grid->MoveFixedSectorPreview(GridPoint(15, 8), *f.porch);
    const std::shared_ptr<SectorFixed> placed = grid->GetFixedSectorPreview();
    ASSERT_TRUE(grid->PlaceFixedSector());
    EXPECT_EQ(grid->GetRingZone().GetArea(), ring - 6);
    EXPECT_EQ(f.Count(*f.porch, 5), 1);
    ASSERT_EQ(grid->GetFixedSectors().size(), 1u);
    EXPECT_EQ(grid->GetFixedSector(0), placed);
    EXPECT_EQ(grid->GetFixedSector(1), nullptr);
    ASSERT_NE(grid->GetFixedSectorPreview(), placed);
    EXPECT_EQ(grid->GetFixedSectorPreview()->GetSectorType(), f.porch);
    // The footprint shows the item's blueprint marks.
    EXPECT_EQ(f.site.At(16, 5, 9).current, SiteFakes::FakeLego::Component(LegoKind::BlockMark_SectorFixedOk, 8));
    EXPECT_EQ(grid->GetCellSectorInfo(GridPoint(16, 9)), f.porch);

    // One decoration takes the corner cell; there is no second.
    std::vector<DecorationPlacement> placements;
    Decoration decoration;
    placed->PlaceDecoration(decoration, placements);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].x, 15);
    EXPECT_THROW(placed->PlaceDecoration(decoration, placements), NoDecorablePosition);
}

TEST(FixedSectorTest, StairsStackOnlyIntoASectorThatHoldsThem) {
    Floors f;
    SectorInfo& none = f.project.AddType("Void", {{"can_build_on", "no"}});
    auto ground = f.GroundGrid(RectZone(Rectangle(10, 10, 30, 18)));
    // Without a sector under them the stairs are refused and the target forgotten.
    ground->MoveFixedSectorPreview(GridPoint(15, 14), *f.stairs);
    EXPECT_FALSE(ground->PlaceFixedSector());
    EXPECT_EQ(ground->GetStackTarget(), SectorArea::NoSector);

    // The floor above has two zones, either side of what may not be built on.
    ground->AddSectorRectangle(Rectangle(10, 10, 30, 18), *f.room, false);
    ground->AddSectorRectangle(Rectangle(19, 10, 21, 18), none, false);
    auto upper = Floors::Manager().GetSectorGrid(6);
    ASSERT_EQ(upper->GetAreas().size(), 2u);
    upper->AddSectorRectangle(Rectangle(10, 10, 14, 14), *f.room, false);
    // A room of the second zone at the same place among the rooms as the first zone's.
    auto second = SectorFixtures::MakeSector(*f.room, {Rectangle(24, 10, 28, 14)}, 6);
    upper->GetAreas().back()->AddSector(second);
    upper->GetAreas().back()->RebuildCellIndex();

    upper->MoveFixedSectorPreview(GridPoint(25, 12), *f.stairs);
    ASSERT_TRUE(upper->PlaceFixedSector());
    EXPECT_EQ(second->GetFixedSectors().size(), 1u);
    EXPECT_TRUE(upper->GetSectorByIndex(0)->GetFixedSectors().empty());
    EXPECT_EQ(f.Count(*f.stairs, 6), 1);
}

TEST(FixedSectorTest, TheSaveHoldsBothBasesTheMarksAndTheFreeCell) {
    Floors f;
    auto grid = Ground(f);
    grid->MoveFixedSectorPreview(GridPoint(15, 8), *f.porch);
    std::shared_ptr<SectorFixed> placed = grid->GetFixedSectorPreview();
    ASSERT_TRUE(grid->PlaceFixedSector());
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { placed->Serialize(s); });
    SectorFixed loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetSectorType(), f.porch);
    EXPECT_EQ(loaded.GetFloor(), 5);
    EXPECT_EQ(loaded.GetFootprint(), Rectangle(15, 8, 18, 10));
    EXPECT_EQ(loaded.GetMarkType(SectorFixed::NotOk), LegoKind::BlockMark_SectorFixedNotOk);
    EXPECT_EQ(loaded.GetMarkType(SectorFixed::ArrowCornerSecondPartOk),
              LegoKind::BlockMark_SectorFixedOkArrowCornerSecondPart);
    EXPECT_EQ(loaded.GetFreeDecorationCells().GetArea(), 1);
    EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { loaded.Serialize(s); }), bytes);
}

// The demo's stair core placed whole in a cellar of the pit stands inside it,
// across none of its outline: the core's own sides that the cellar borders
// hold the door the cellar's check list asks for.
TEST(FixedSectorTest, AStairCoreInsideACellarHoldsTheCellarsDoorToIt) {
    const struct {
        const char* what;
        Rectangle cellar;
        GridPoint centre;
        bool met;
    } cases[] = {
        {"in the middle", Plot, GridPoint(15, 14), true},
        // Against two outer walls, the other two sides on the cellar.
        {"in a corner", Plot, GridPoint(11, 11), true},
        // The core takes every cell: nothing of the cellar borders it.
        {"filling the cellar", Rectangle(10, 10, 12, 13), GridPoint(11, 11), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Floors f;
        f.project.ReadSectorTypes((std::filesystem::path(SOURCE_ROOT) / "Data/Projects/DemoSectorTypes.xml").string());
        SectorInfo& cellar = static_cast<SectorInfo&>(f.project.GetSectorInfo("Cellar"));
        SectorInfo& core = static_cast<SectorInfo&>(f.project.GetSectorInfo("StairCore"));
        f.GroundGrid(RectZone(Plot));
        const int16_t pit = Floors::Manager().GetExcavationBottomFloor();
        auto grid = Floors::Manager().GetSectorGrid(pit);
        ASSERT_TRUE(grid->AddSectorRectangle(c.cellar, cellar, false));
        const auto tree = cellar.CreateRuleChecks(pit);
        const CheckListItem* door = nullptr;
        for (const auto& item : tree->GetChildren())
            if (dynamic_cast<const ConnexionCheck*>(item.get())) door = item.get();
        ASSERT_NE(door, nullptr);
        EXPECT_FALSE(door->IsSatisfied()) << "no core yet";

        grid->MoveFixedSectorPreview(c.centre, core);
        ASSERT_TRUE(grid->PlaceFixedSector());
        const std::shared_ptr<Sector> room = grid->GetSectorByIndex(0);
        ASSERT_EQ(room->GetFixedSectors().size(), 1u);
        EXPECT_EQ(room->GetFixedSectors()[0]->GetSectorType(), &core);
        const SectorConnexion* toCore = nullptr;
        for (const auto& connexion : f.project.GetConnexions())
            if (connexion->Links(cellar, core)) toCore = connexion.get();
        ASSERT_NE(toCore, nullptr);
        EXPECT_EQ(room->CanConnect(*toCore), c.met);
        EXPECT_EQ(door->IsSatisfied(), c.met);
        // A door of no given size still needs a wall in common.
        const SectorConnexion anySize(f.project, {{"sector_a", "Cellar"}, {"sector_b", "StairCore"}, {"type", "door"}});
        EXPECT_EQ(room->CanConnect(anySize), c.met);
    }
}
