/*
 * Exercises the building manager's excavation area, and the external linkings that run from it to
 * the site's edge, against a fake site whose lego cells record what is drawn on them. A typical
 * test sets kind and depth, then adds footprint rectangles, since the bands are painted from the
 * values in force at that moment. Validation then posts the digging jobs or lays a ring of wells
 * that holds them back. The area is reached through the shared manager, so a new site or a reload
 * leaves earlier references to it stale. The save tests write the manager out, delete it and read
 * it back.
 */
#include <gtest/gtest.h>
#include "ArchitectFakes.h"
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/ExternalLinking.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/CheckLists/CheckListItem.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Core/Messages/ExcavationJobMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "SaveBytes.h"
#include "Tools/Toolbox.h"
#include "model/GeometryPrinters.h"
#include "model/SectorFixtures.h"
#include "model/SiteFakes.h"

using namespace Build;
using BuildingConstruction::BuildingManager;
using SectorFixtures::MessageRecorder;
namespace Fakes = Tarnwick::Fakes;

namespace {
// Rectangles are end-exclusive: this one holds the cells 0 to 3 on both axes, 16 in all. That 16
// is what the area sums below subtract for the footprint.
const Rectangle Square(0, 0, 4, 4);

// A site with a ground floor 0 above five floors, lego cells drawn on the
// Default layer, and the manager's excavation.
struct ExcavationTest : ::testing::Test {
    ExcavationTest() { Fresh(); }
    // A new site (and so a new manager) for the next case of a table.
    void Fresh() {
        // The old site has to be gone before the next is built. Assigning alone would construct
        // the new one first, so both would be alive at once and the old destructor would run last.
        m_site.reset();
        m_site = std::make_unique<SiteFakes::FakeSite>();
        // Five floors may be dug. The save test relies on this limit when it writes a depth of 6
        // and expects a refusal.
        m_site->bottom = -5;
    }
    SiteFakes::FakeSite& site() { return *m_site; }

    // Looked up on each call rather than kept, because Fresh() and ReadManager() replace the
    // manager. A reference taken before either of them must not be used after it.
    ExcavationArea& Area() { return *BuildingManager::GetInstance().GetExcavationArea(); }
    BuildingManager& Manager() { return BuildingManager::GetInstance(); }
    SiteFakes::FakeLego& Lego(int x, int z) { return site().At(x, 0, z, 0); }
    // Holds is asked first because At creates the cell it is asked for, as the stairs test uses
    // it. A cell that does not exist therefore reads as tag 0 and stays absent.
    int32_t Tag(int x, int z) { return site().Holds(x, 0, z, 0) ? site().At(x, 0, z, 0).currentTag : 0; }
    // Counts the cells of the end-exclusive box that carry the tag. Asking for tag 0 counts
    // unmarked cells and cells without any lego alike.
    int Count(int x0, int z0, int x1, int z1, int32_t tag) {
        int n = 0;
        for (int z = z0; z < z1; ++z)
            for (int x = x0; x < x1; ++x) n += Tag(x, z) == tag;
        return n;
    }
    // A linking of the type whose footprint is the rectangle, running along z unless turned.
    std::shared_ptr<ExternalLinking> Linking(int32_t type, const Rectangle& r, bool alongX = false) {
        auto linking = std::make_shared<ExternalLinking>(type, int16_t(3));
        // The qualified call runs the base class's turn, whatever ExternalLinking may override. It
        // comes before the size and position are set, so that both are given for the turned
        // linking.
        if (alongX) linking->IPlacable::Rotate();
        linking->Resize(GridPoint(r.GetWidth(), r.GetDepth()), false);
        // The position is the centre cell, with halves rounded down: the rectangle (1, -4, 3, 0)
        // is 2 by 4 and gets the centre (2, -2). The raw setter keeps it there without snapping to
        // the connection zone.
        linking->SetPositionRaw(GridPosition(int16_t(r.x0 + r.GetWidth() / 2), 0, int16_t(r.z0 + r.GetDepth() / 2)));
        return linking;
    }
    // Kind and depth go in before the footprint, because adding rectangles paints the bands at
    // once. In the other order the bands would be those of the previous choice.
    void Dig(const std::string& kind, int16_t depth, const Rectangle& r = Square) {
        Area().SetKind(kind);
        Area().SetDepth(depth);
        Area().AddFootprintRects(RectZone(r));
    }

    std::unique_ptr<SiteFakes::FakeSite> m_site;
};

using ExcavationKindTest = ExcavationTest;
using ExcavationBandTest = ExcavationTest;
using ExcavationLinkingTest = ExcavationTest;
using ExcavationValidationTest = ExcavationTest;
using ExcavationSaveTest = ExcavationTest;
using ExternalLinkingTest = ExcavationTest;
} // namespace

// ---- kind, depth and queries

TEST_F(ExcavationKindTest, TheKindGivesTheBandsWhileTheDepthFieldGivesTheLowestFloor) {
    // The band width is the digging depth plus the slope margin: 2 + 2 = 4 for talus at depth 2, 1
    // + 2 = 3 at depth 1. A vertical dig of depth 3 has a digging depth of 1 and no margin, so its
    // band is 1, yet its lowest floor is still -3.
    struct Case {
        const char* kind;
        int16_t depth, diggingDepth, margin, band, lowest;
    } cases[] = {{"talus", 2, 2, 2, 4, -2}, {"vertical", 3, 1, 0, 1, -3}, {"talus", 1, 1, 2, 3, -1}};
    for (const Case& c : cases) {
        Area().SetKind(c.kind);
        Area().SetDepth(c.depth);
        EXPECT_EQ(Area().GetKindName(), c.kind);
        EXPECT_EQ(Area().GetDepth(Area().GetKind()), c.diggingDepth) << c.kind;
        EXPECT_EQ(ExcavationArea::GetSlopeMargin(Area().GetKind()), c.margin) << c.kind;
        EXPECT_EQ(Area().GetBandWidth(), c.band) << c.kind;
        EXPECT_EQ(Area().GetLowestFloor(), c.lowest) << c.kind;
    }
    Area().Reset();
    EXPECT_EQ(Area().GetKind(), ExcavationArea::Talus);
    EXPECT_EQ(Area().GetDepth(), 1);
}

// An unknown name used to stay as the kind name over the old kind.
TEST_F(ExcavationKindTest, AnUnknownKindChangesNothing) {
    Area().SetKind("vertical");
    // The name is converted before anything is stored, so after the exception the kind and its
    // name still belong together.
    EXPECT_THROW(Area().SetKind("foundation"), Toolbox::ConversionError);
    EXPECT_EQ(Area().GetKindName(), "vertical");
    EXPECT_EQ(Area().GetKind(), ExcavationArea::Vertical);
}

TEST_F(ExcavationKindTest, TheGroundWaterIsReachedFromItsDepthOn) {
    site().groundWater = 3;
    // The depth is compared inclusively: with water at 3, a dig of 2 floors stays dry and one of 3
    // already reaches it.
    for (auto [depth, reaches] : {std::pair{2, false}, {3, true}, {4, true}}) {
        Area().SetDepth(int16_t(depth));
        EXPECT_EQ(Area().ReachesGroundWater(), reaches) << depth;
    }
}

TEST_F(ExcavationKindTest, QuadrantsSplitTheFootprintsBoxAtItsCentre) {
    Area().SetFootprint(RectZone(Rectangle(0, 0, 5, 4)));
    // The 5 by 4 box is split at (2, 2), the half of 5 being rounded down, and the centre cell
    // belongs to the upper side on both axes. Quadrant 0 is low x and low z, 1 is high and high, 2
    // is low x with high z, and 3 is high x with low z.
    struct Case {
        int16_t x, z;
        int quadrant;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 1}, {4, 3, 1}, {0, 3, 2}, {1, 2, 2}, {2, 0, 3}, {4, 1, 3}};
    for (const Case& c : cases) EXPECT_EQ(Area().GetQuadrant(GridPoint(c.x, c.z)), c.quadrant) << c.x << "," << c.z;
}

TEST_F(ExcavationKindTest, TheCheckListAsksSizeThicknessOnePieceAndBothLinkings) {
    // The items look at the area when they are evaluated, so the list is built once here and the
    // same root is asked again after each change below.
    Area().BuildCheckList();
    const auto root = Area().GetCheckList().GetRootItem();
    ASSERT_EQ(root->GetChildren().size(), 3u);
    // Without a project's maximum size there is no upper bound.
    ASSERT_EQ(root->GetChildren()[0]->GetChildren().size(), 3u);
    EXPECT_EQ(root->GetChildren()[1]->GetText(), "1915");
    EXPECT_EQ(root->GetChildren()[2]->GetText(), "1917");
    Area().AddFootprintRects(RectZone(Rectangle(0, 0, 3, 2)));
    EXPECT_FALSE(root->GetChildren()[0]->Evaluate()); // 6 cells
    // Twelve cells, but the two pieces lie seven columns apart. Size alone does not satisfy the
    // item.
    Area().AddFootprintRects(RectZone(Rectangle(10, 0, 13, 2)));
    EXPECT_FALSE(root->GetChildren()[0]->Evaluate()); // 12 cells in two pieces
    // The gap from x = 3 to 10 is filled with 14 cells, giving a single piece of 13 by 2, or 26
    // cells. The whole list still fails after this, as neither linking is there yet.
    Area().AddFootprintRects(RectZone(Rectangle(3, 0, 10, 2)));
    EXPECT_TRUE(root->GetChildren()[0]->Evaluate());
    EXPECT_FALSE(Area().GetCheckList().Update());
    EXPECT_FALSE(Area().HasExternalLinking(1));
    // A linking of type 0 must not answer for type 1. Neither of the two touches the footprint:
    // here the check asks whether a linking of the type exists, not whether it reaches the dig.
    Manager().AddExternalLinking(Linking(0, Rectangle(20, 0, 23, 5)));
    EXPECT_FALSE(Area().HasExternalLinking(1));
    Manager().AddExternalLinking(Linking(1, Rectangle(25, 0, 28, 5)));
    EXPECT_TRUE(Area().HasExternalLinking(1));
    EXPECT_TRUE(Area().GetCheckList().Update());
}

// ---- footprint and bands

TEST_F(ExcavationBandTest, ASquareGetsItsBandsFromTheKind) {
    struct Case {
        const char* kind;
        int16_t depth;
        int16_t inner, outer; // ring widths
    } cases[] = {{"talus", 2, 2, 2}, {"vertical", 3, 0, 1}};
    for (const Case& c : cases) {
        // Marks of the previous kind would otherwise remain on the cells and be counted with the
        // new ones.
        Fresh();
        Dig(c.kind, c.depth);
        const int e = c.inner, h = c.inner + c.outer;
        // For talus at depth 2, e is 2 and h is 4: the inner band has 8 * 8 - 16 = 48 cells, both
        // bands together 12 * 12 - 16 = 128, so the outer one has 80. For the vertical dig e is 0
        // and h is 1, which leaves no inner cell and 20 outer ones.
        const int innerCells = (4 + 2 * e) * (4 + 2 * e) - 16, all = (4 + 2 * h) * (4 + 2 * h) - 16;
        EXPECT_EQ(Count(-h, -h, 4 + h, 4 + h, ExcavationArea::InnerBandTag), innerCells) << c.kind;
        EXPECT_EQ(Count(-h, -h, 4 + h, 4 + h, ExcavationArea::OuterBandTag), all - innerCells) << c.kind;
        // The box is one cell wider on each side than the bands, so a band painted too far would
        // lower the count of unmarked cells. For talus these are 14 * 14 - 128 = 68: the 16 of the
        // footprint and the 52 around the bands.
        EXPECT_EQ(Count(-h - 1, -h - 1, 5 + h, 5 + h, 0), (6 + 2 * h) * (6 + 2 * h) - all) << c.kind;
        EXPECT_EQ(Area().GetSlopeZone().GetArea(), all) << c.kind;
        EXPECT_EQ(Area().GetInnerSlopeZone().GetArea(), innerCells) << c.kind;
        // The vertical dig has no inner band, so the cell beside its footprint already belongs to
        // the outer one and carries that band's component.
        if (e) {
            EXPECT_EQ(Lego(-1, 0).current, SiteFakes::FakeLego::Component(35, 8));
        }
        EXPECT_EQ(Lego(-h, 0).current, SiteFakes::FakeLego::Component(37, 8)) << c.kind;
        EXPECT_TRUE(site().released.ContainsRectangle(Square));
    }
}

TEST_F(ExcavationBandTest, ATouchingRectangleTakesTheBandCellsItCovers) {
    Dig("talus", 2);
    // The two squares share the edge x = 4 and make a footprint of 8 by 4. The new half lies where
    // the first square's bands had been painted.
    Area().AddFootprintRects(RectZone(Rectangle(4, 0, 8, 4)));
    RectZone inside;
    Area().GetSlopeZone().Intersection(Area().GetFootprint(), inside);
    EXPECT_TRUE(inside.IsEmpty());
    Area().GetInnerSlopeZone().Intersection(Area().GetFootprint(), inside);
    EXPECT_TRUE(inside.IsEmpty());
    // The cell x = 5 was in the inner band of the first square, whose inner band ended at x = 6.
    // As part of the footprint it must lose its mark, while the inner band moves on to x = 8 and
    // 9.
    EXPECT_EQ(Tag(5, 1), 0);
    EXPECT_EQ(Tag(9, 1), ExcavationArea::InnerBandTag);
    // With bands of 4 on each side the outline is 16 by 12; the 32 footprint cells are not part of
    // the slope.
    EXPECT_EQ(Area().GetSlopeZone().GetArea(), 16 * 12 - 32);
}

TEST_F(ExcavationBandTest, RemovingCellsOutsideTheFootprintOnlyCancelsTheirPreviews) {
    Dig("talus", 2);
    // A preview far from the dig, so that its disappearance can only come from the removal and not
    // from repainting the bands.
    Lego(20, 20).SetPreviewComponent(1, 7, 8);
    Area().RemoveFootprintRects(RectZone(Rectangle(20, 20, 22, 22)));
    EXPECT_FALSE(Lego(20, 20).hasPreview);
    EXPECT_EQ(Area().GetFootprint().GetArea(), 16);
    // Cells that were never in the footprint are not handed back to the site. The second removal
    // below does hand back the two columns it takes.
    EXPECT_TRUE(site().reserved.IsEmpty());
    // A part of the footprint goes with the bands redrawn round what is left.
    Area().RemoveFootprintRects(RectZone(Rectangle(2, 0, 4, 4)));
    EXPECT_EQ(Area().GetFootprint().GetArea(), 8);
    EXPECT_TRUE(site().reserved.ContainsRectangle(Rectangle(2, 0, 4, 4)));
    // Two columns of four remain, so the bands form a 10 by 12 outline less 8 cells. The outer
    // edge moves from x = 8 to x = 6, which is why x = 7 must have been cleared and not just left
    // behind.
    EXPECT_EQ(Area().GetSlopeZone().GetArea(), 10 * 12 - 8);
    EXPECT_EQ(Tag(7, 0), 0);
}

TEST_F(ExcavationBandTest, CollectDigRectsCoverTheFootprintAndTheInnerBands) {
    Dig("talus", 2);
    ExcavationArea::Rectangles rects;
    Area().CollectDigRects(rects);
    RectZone dig(rects);
    // An area of 64 together with the 8 by 8 rectangle below pins the shape exactly: the footprint
    // and the inner band of 2, with nothing of the outer band.
    EXPECT_EQ(dig.GetArea(), 64);
    EXPECT_TRUE(dig.ContainsRectangle(Rectangle(-2, -2, 6, 6)));
    RectZone grown;
    // This one counts the full bands and the margin asked for: 4 + 2 * (4 + 1) = 14 cells a side.
    Area().AddFootprintTo(grown, 1);
    EXPECT_EQ(grown.GetArea(), 14 * 14);
}

// A changed foundation choice: what was traced goes, and is traced again with the new kind and depth.
TEST_F(ExcavationBandTest, AResetOutlineLosesItsBandsAndLinkingsAndIsTracedAgainWithTheNewChoices) {
    Dig("talus", 2);
    Manager().AddExternalLinking(Linking(0, Rectangle(1, -4, 3, 0)));
    ASSERT_TRUE(Area().HasExternalLinking(0));
    // Resetting drops footprint, bands and linkings before the new kind and depth apply, so the
    // test starts the outline over with the same square to see the new bands.
    Manager().ResetExcavation("vertical", 3);
    EXPECT_TRUE(Area().GetFootprint().IsEmpty());
    EXPECT_TRUE(Area().GetSlopeZone().IsEmpty());
    EXPECT_TRUE(Area().GetInnerSlopeZone().IsEmpty());
    // The box reaches two cells beyond the old bands, which ran from -4 to 8, so a mark left at
    // their edge would be found.
    EXPECT_EQ(Count(-6, -6, 10, 10, ExcavationArea::InnerBandTag) + Count(-6, -6, 10, 10, ExcavationArea::OuterBandTag), 0);
    EXPECT_TRUE(Area().GetLinkings().empty());
    EXPECT_FALSE(Area().HasExternalLinking(0));
    EXPECT_EQ(Area().GetKindName(), "vertical");
    EXPECT_EQ(Area().GetDepth(), 3);
    // The vertical dig's bands: no sloped band, one cell round.
    Area().AddFootprintRects(RectZone(Square));
    EXPECT_EQ(Count(-2, -2, 6, 6, ExcavationArea::InnerBandTag), 0);
    EXPECT_EQ(Count(-2, -2, 6, 6, ExcavationArea::OuterBandTag), 6 * 6 - 16);
}

// ---- linkings

TEST_F(ExcavationLinkingTest, ABandCellUnderALinkingStaysUnmarkedButInTheSlopes) {
    Dig("talus", 2);
    auto linking = Linking(0, Rectangle(1, -4, 3, 0));
    Manager().AddExternalLinking(linking);
    // Kept until the next repaint.
    EXPECT_EQ(Tag(1, -1), ExcavationArea::InnerBandTag);
    // The linking is 2 by 4 and lies wholly in the bands: its rows -4 and -3 cross the outer band,
    // -2 and -1 the inner one. That makes 8 linked slope cells, 4 of them inner.
    EXPECT_EQ(Area().GetLinkedSlopePart().GetArea(), 8);
    EXPECT_EQ(Area().GetLinkedInnerPart().GetArea(), 4);
    // Clearing and painting again is the repaint that makes the linking's cells give up their
    // marks. The zones keep these cells, since they describe the shape of the slope and not what
    // is drawn.
    Area().ClearSlope(Square);
    Area().PaintSlopes(Square);
    for (auto [x, z] : {std::pair{1, -1}, {2, -4}}) {
        EXPECT_EQ(Tag(x, z), 0) << x << "," << z;
        EXPECT_TRUE(Area().GetSlopeZone().ContainsPoint(GridPoint(int16_t(x), int16_t(z))));
    }
    EXPECT_TRUE(Area().GetInnerSlopeZone().ContainsPoint(GridPoint(1, -1)));
    // Its removal paints the band over its cells again.
    Manager().RemoveExternalLinking(linking);
    EXPECT_EQ(Tag(1, -1), ExcavationArea::InnerBandTag);
    EXPECT_EQ(Tag(2, -4), ExcavationArea::OuterBandTag);
    EXPECT_TRUE(Area().GetLinkedSlopePart().IsEmpty());
    EXPECT_FALSE(Area().HasExternalLinking(0));
    // A linking the area does not hold changes the linked parts only.
    Area().RemoveLinking(Linking(0, Rectangle(1, -4, 3, 0)), true);
    EXPECT_EQ(Tag(1, -1), ExcavationArea::InnerBandTag);
}

TEST_F(ExcavationLinkingTest, TrenchesLengthenTheLinkingsAlongTheirLength) {
    Dig("talus", 2);
    Manager().AddExternalLinking(Linking(0, Rectangle(10, 0, 12, 8)));
    Manager().AddExternalLinking(Linking(1, Rectangle(20, 30, 28, 31), true));
    struct Case {
        bool withSlope;
        Rectangle along, across;
    } cases[] = {{true, Rectangle(10, -7, 12, 15), Rectangle(13, 30, 35, 31)},
                 {false, Rectangle(10, -3, 12, 11), Rectangle(17, 30, 31, 31)}};
    // Each linking grows at both ends of its length by 3 cells, and with the slope by the band
    // width of 4 as well. So z from 0 to 8 becomes -7 to 15, or -3 to 11 without the slope. The
    // turned one grows along x instead, and neither gets wider.
    for (const Case& c : cases) {
        RectZone trenches;
        Area().AddLinkingTrenches(trenches, c.withSlope);
        EXPECT_EQ(trenches.GetRectangles(), (RectZone::RectangleList{c.along, c.across}));
    }
    RectZone inside;
    // The box reaches only the column x = 10 of the first linking, for the rows 0 and 1, hence two
    // cells.
    Area().GetTrenchZoneIn(RectZone(Rectangle(0, 0, 11, 2)), inside);
    EXPECT_EQ(inside.GetArea(), 2);
}

// ---- validation, wells and jobs

namespace {
// Keeps the contents of the last job message and counts how many came. It must be created before
// Validate() is called, as it sees only what is posted while it lives.
struct JobRecorder : MessageRecorder {
    JobRecorder()
        : MessageRecorder({MSG_GENERATE_EXCAVATION_JOBS, MSG_ADVISOR_HIGHLIGHT_ON}, [this](const Tarnwick::Message& m) {
              // Both listened-for ids arrive here and are kept in the base's ids. The cast lets
              // only job messages change the fields, so the advisor message does not raise the
              // count.
              if (auto* jobs = dynamic_cast<const ExcavationJobMessage*>(&m)) {
                  name = jobs->GetName();
                  kind = jobs->GetSecondText();
                  floor = jobs->GetFloor();
                  dig = RectZone(jobs->GetZone()).GetArea();
                  ground = RectZone(jobs->GetGroundZone()).GetArea();
                  ++posted;
              }
          }) {}
    std::string name, kind;
    // A value no job here carries: the expected floor is 0, and a default of 0 would hide a
    // message that never came.
    int16_t floor = -99;
    int32_t dig = 0, ground = 0;
    int posted = 0;
};
} // namespace

TEST_F(ExcavationValidationTest, WithoutGroundWaterTheJobsArePostedOnce) {
    struct Case {
        const char* kind;
        int16_t depth;
        const char* job;
        // The dig covers the footprint and the inner band: 8 * 8 = 64 for talus, but only the 16
        // cells of the square for the vertical dig. The ground zone is the footprint in both
        // cases.
        int32_t dig;
    } cases[] = {{"talus", 2, "foundation", 64}, {"vertical", 3, "verticalFoundation", 16}};
    for (const Case& c : cases) {
        Fresh();
        Dig(c.kind, c.depth);
        JobRecorder jobs;
        Area().Validate();
        // The second call must find the jobs already posted; without that guard the same
        // excavation would be ordered twice.
        Area().Validate();
        EXPECT_EQ(jobs.posted, 1) << c.kind;
        EXPECT_EQ(jobs.name, c.job);
        EXPECT_EQ(jobs.kind, c.kind);
        EXPECT_EQ(jobs.floor, 0);
        EXPECT_EQ(jobs.dig, c.dig) << c.kind;
        EXPECT_EQ(jobs.ground, 16);
        EXPECT_TRUE(Area().IsValidated());
        EXPECT_TRUE(Area().AreJobsPosted());
        EXPECT_TRUE(Area().GetWellsRing().IsEmpty());
        // The tracing's marks are settled.
        const int h = Area().GetBandWidth();
        EXPECT_FALSE(Lego(-h, 0).hasCurrent) << c.kind;
        EXPECT_EQ(Lego(-h, 0).GetSettledTag(), ExcavationArea::OuterBandTag) << c.kind;
        // Without ground water there is no ring, and a well placed off a ring is not counted.
        Area().OnWellChanged(GridPosition(int16_t(-h), 0, 0), true);
        EXPECT_EQ(Area().GetWellCount(GridPosition(int16_t(-h), 0, 0)), 0);
    }
}

TEST_F(ExcavationValidationTest, TheRingOfWellsHoldsTheJobsUntilEveryCellHasAWell) {
    // Water at 2 and a depth of 2 meet, so validation lays the ring in place of posting the jobs.
    // The level has to be set before Validate(), which makes that choice.
    site().groundWater = 2;
    Dig("talus", 2);
    JobRecorder jobs;
    Area().Validate();
    EXPECT_EQ(jobs.posted, 0);
    EXPECT_EQ(jobs.ids, (std::vector<unsigned>{MSG_ADVISOR_HIGHLIGHT_ON}));
    EXPECT_TRUE(Area().AreWellsPending());
    EXPECT_TRUE(Area().HasReachedGroundWater());
    // The ring is the outermost row of the bands, one cell wide: 144 - 100 = 44 cells. The cell
    // (-4, 2) used below lies on its low x side.
    EXPECT_EQ(Area().GetWellsRing().GetArea(), 12 * 12 - 10 * 10);
    EXPECT_EQ(Tag(-4, 2), ExcavationArea::WellTag);
    EXPECT_TRUE(Lego(-4, 2).FindComponent(638));

    // Counts go 1, 2, 1; a removal where none stands leaves 0; the mark comes back at 0 only.
    const GridPosition cell(-4, 0, 2);
    struct Step {
        bool placed;
        int16_t count;
        bool marked;
    } steps[] = {{true, 1, false}, {true, 2, false}, {false, 1, false}, {false, 0, true}, {false, 0, true},
                 {true, 1, false}};
    for (const Step& s : steps) {
        // Several pumps may cover one cell, so wells are counted and not just flagged. Only the
        // change between 0 and 1 moves the cell in or out of the remaining zone, and a removal at
        // 0 must not make the count negative.
        Area().OnWellChanged(cell, s.placed);
        EXPECT_EQ(Area().GetWellCount(cell), s.count);
        EXPECT_EQ(Tag(-4, 2) == ExcavationArea::WellTag, s.marked) << s.count;
        EXPECT_EQ(Area().GetWellsRemaining().ContainsPoint(cell.ToPoint()), s.marked);
    }
    // Off the ring nothing counts.
    Area().OnWellChanged(GridPosition(0, 0, 0), true);
    EXPECT_EQ(Area().GetWellCount(GridPosition(0, 0, 0)), 0);

    // A copy, so that the walk does not depend on the area's own zone while the wells change it.
    const RectZone ring(Area().GetWellsRing());
    for (const Rectangle& r : ring.GetRectangles())
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x)
                if (GridPosition(int16_t(x), 0, int16_t(z)) != cell)
                    Area().OnWellChanged(GridPosition(int16_t(x), 0, int16_t(z)), true);
    // The walk skips the cell that already has its well, so 43 new wells complete the 44. Only the
    // last one releases the jobs, and the pending and ground water flags fall with it.
    EXPECT_EQ(jobs.posted, 1);
    EXPECT_FALSE(Area().AreWellsPending());
    EXPECT_FALSE(Area().HasReachedGroundWater());
    // This raises the cell's count from 1 to 2, so two removals are needed to open it again. The
    // last call then completes the ring a second time, and the jobs must not follow again.
    Area().OnWellChanged(cell, true);
    // A well gone after the jobs reopens its cell and posts nothing.
    Area().OnWellChanged(cell, false);
    Area().OnWellChanged(cell, false);
    Area().OnWellChanged(cell, true);
    EXPECT_EQ(jobs.posted, 1);
}

// ---- saved form

namespace {
// An area with bands, a linking across them, a ring and a count.
void Furnish(ExcavationTest& t) {
    // The water level comes before validation, and validation before the well, because a well is
    // counted only on an existing ring. The linking is of type 1, so a read that fell back to type
    // 0 would show.
    t.site().groundWater = 2;
    t.Dig("talus", 2);
    t.Manager().AddExternalLinking(t.Linking(1, Rectangle(1, -4, 3, 0)));
    t.Area().Validate();
    t.Area().OnWellChanged(GridPosition(-4, 0, 2), true);
}

Fakes::Bytes WriteManager(uint32_t version) {
    return Fakes::Write([](Tarnwick::Serializer& s) { BuildingManager::GetInstance().Serialize(s); }, true, version);
}

void ReadManager(const Fakes::Bytes& bytes) {
    // Deleting first means that what is checked afterwards came from the bytes and not from the
    // manager that wrote them.
    BuildingManager::DeleteInstance();
    Fakes::Read(bytes, [](Tarnwick::Serializer& s) { BuildingManager::GetInstance().Serialize(s); });
}
} // namespace

TEST_F(ExcavationSaveTest, TheAreaAndItsLinkingsComeBack) {
    Furnish(*this);
    // Copies, since the area that owns these zones is destroyed by the read.
    const RectZone slope(Area().GetSlopeZone()), ring(Area().GetWellsRing()), remaining(Area().GetWellsRemaining());
    ReadManager(WriteManager(SaveVersion::Current));
    ExcavationArea& read = Area();
    EXPECT_EQ(read.GetKindName(), "talus");
    EXPECT_EQ(read.GetDepth(), 2);
    EXPECT_EQ(read.GetFootprint().GetArea(), 16);
    EXPECT_EQ(read.GetSlopeZone().GetArea(), slope.GetArea());
    EXPECT_EQ(read.GetInnerSlopeZone().GetArea(), 48);
    EXPECT_EQ(read.GetLinkedSlopePart().GetArea(), 8);
    EXPECT_EQ(read.GetWellsRing().GetArea(), ring.GetArea());
    EXPECT_EQ(read.GetWellsRemaining().GetArea(), remaining.GetArea());
    EXPECT_EQ(read.GetWellCount(GridPosition(-4, 0, 2)), 1);
    EXPECT_TRUE(read.IsValidated());
    EXPECT_TRUE(read.AreWellsPending());
    EXPECT_FALSE(read.AreJobsPosted());
    ASSERT_EQ(read.GetLinkings().size(), 1u);
    // The area and the manager must share one object. The stream holds an index into the manager's
    // list, and a second copy would no longer follow changes made through the manager.
    EXPECT_EQ(read.GetLinkings()[0], Manager().GetExternalLinkingAt(0));
    EXPECT_EQ(read.GetLinkings()[0]->GetType(), 1);
    EXPECT_EQ(read.GetLinkings()[0]->GetFootprint(), Rectangle(1, -4, 3, 0));
    EXPECT_TRUE(read.HasExternalLinking(1));
}

TEST_F(ExcavationSaveTest, OlderVersionsLeaveTheLaterFieldsAtTheirDefaults) {
    // Each row names the fields that a stream of the version brings along. Ground water is missing
    // at 65 and there at 66, the ring is there at 81, the counts at 86, and the linked parts are
    // still missing at 89 but there at 91.
    struct Case {
        uint32_t version;
        bool groundWater, ring, count, linkedParts, remainingSaved;
    } cases[] = {{65, false, false, false, false, false}, {66, true, false, false, false, false},
                 {81, true, true, false, false, false},   {86, true, true, true, false, false},
                 {89, true, true, true, false, false},    {91, true, true, true, true, false}};
    for (const Case& c : cases) {
        Fresh();
        Furnish(*this);
        ReadManager(WriteManager(c.version));
        ExcavationArea& read = Area();
        EXPECT_EQ(read.HasReachedGroundWater(), c.groundWater) << c.version;
        EXPECT_EQ(!read.GetWellsRing().IsEmpty(), c.ring) << c.version;
        EXPECT_EQ(read.GetWellCount(GridPosition(-4, 0, 2)), c.count ? 1 : 0) << c.version;
        EXPECT_EQ(!read.GetLinkedSlopePart().IsEmpty(), c.linkedParts) << c.version;
        // Before its own field, the cells left are the whole ring.
        EXPECT_EQ(read.GetWellsRemaining().GetArea(), read.GetWellsRing().GetArea()) << c.version;
        EXPECT_EQ(read.GetLinkings().size(), 1u) << c.version;
    }
}

// A damaged area is refused: each case spoils the written stream once.
TEST_F(ExcavationSaveTest, DamagedAreasAreRefused) {
    Furnish(*this);
    const Fakes::Bytes good = WriteManager(SaveVersion::Current);
    const Fakes::Bytes mark = Fakes::Hash("ExcavationArea");
    // The area's start is found by the hash of its mark. A failed search yields the size of the
    // stream, which the assertion below stops before any offset is used.
    const size_t area = size_t(std::search(good.begin(), good.end(), mark.begin(), mark.end()) - good.begin());
    ASSERT_LT(area, good.size());
    // After the mark: the kind (4 bytes), the name's length (4) and "talus" (5), the depth (2).
    const size_t kind = area + 4, depth = area + 17;
    // The linkings follow the spare flag: the count 1, then the index 0.
    const Fakes::Bytes linkings = Fakes::Cat({{1}, Fakes::Le32(1), Fakes::Le32(0)});
    // The pattern is one flag byte, four bytes of count and four of index, so adding 5 lands on
    // the lowest byte of the index. The byte before it is the highest of the count, where 0x80
    // turns a count of 1 into more than 2^31.
    const size_t index =
        size_t(std::search(good.begin() + long(area), good.end(), linkings.begin(), linkings.end()) - good.begin()) + 5;
    ASSERT_LT(index, good.size());
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    } cases[] = {{"a kind of 2", kind, 2},
                 {"kind 1 named talus", kind, 1},
                 {"6 floors deep below a scene of 5", depth, 6},
                 {"the linking 5 of 1", index, 5},
                 {"2^31 linkings", index - 1, 0x80}};
    for (const Case& c : cases) {
        // Each case starts from the good bytes again, so that exactly one byte differs and the
        // refusal can be put down to it.
        Fakes::Bytes bad = good;
        bad[c.at] = c.value;
        // Refused, but a count beyond the bytes left is a short read.
        if (c.value == 0x80)
            EXPECT_THROW(ReadManager(bad), Tarnwick::Stream::FileError) << c.what;
        else
            EXPECT_THROW(ReadManager(bad), Tarnwick::Serializer::InvalidStream) << c.what;
    }
    // Forty bytes after the start the stream ends within the area, which must show as a short read
    // and not as an area with defaults.
    const Fakes::Bytes cut(good.begin(), good.begin() + long(area) + 40);
    EXPECT_THROW(ReadManager(cut), Tarnwick::Stream::FileError);
    // After all the refusals the good bytes still load, so a read that failed halfway leaves
    // nothing that blocks the next one.
    EXPECT_NO_THROW(ReadManager(good));
}

// ---- the linking itself

namespace {
// A site 40 x 40 whose connection zone is the whole site, with a dig [10, 20) x [20, 30).
void Site(ExcavationTest& t) {
    t.site().connectionZone = RectZone(Rectangle(0, 0, 40, 40));
    t.site().freeZone = RectZone(Rectangle(0, 0, 40, 40));
    // The dig's cells are not free ground, so a strip drawn from the site's edge ends at its
    // border.
    t.site().freeZone.RemoveRectangle(Rectangle(10, 20, 20, 30));
    t.Area().SetFootprint(RectZone(Rectangle(10, 20, 20, 30)));
}
} // namespace

TEST_F(ExternalLinkingTest, ItSnapsOntoTheConnectionZoneAsWideAsItIs) {
    Site(*this);
    struct Case {
        int16_t width, half;
        Rectangle footprint;
    } cases[] = {{3, 1, Rectangle(14, 0, 17, 20)}, {4, 1, Rectangle(13, 0, 17, 20)}};
    // The half width is (width - 1) / 2, which is 1 for both 3 and 4 cells. The strip starts at 15
    // - width / 2, so at 14 or 13, and its length is not given but found: from the site's edge at
    // z = 0 to the dig at z = 20.
    for (const Case& c : cases) {
        ExternalLinking linking(0, c.width);
        EXPECT_EQ(linking.GetHalfWidth(), c.half);
        EXPECT_TRUE(linking.SetPosition(GridPosition(15, 0, 5))) << c.width;
        EXPECT_EQ(linking.GetFootprint(), c.footprint) << c.width;
        EXPECT_TRUE(linking.CanPlace());
        EXPECT_FALSE(linking.IsRefused());
        // Inside the dig there is no strip: it stays, refused.
        EXPECT_FALSE(linking.SetPosition(GridPosition(15, 0, 25)));
        EXPECT_TRUE(linking.IsRefused());
        EXPECT_EQ(linking.GetFootprint(), c.footprint);
        EXPECT_FALSE(linking.CanPlace());
        EXPECT_FALSE(linking.GetPlanGraphics()->IsVisible());
    }
}

TEST_F(ExternalLinkingTest, AnEndRowInsideTheDigIsRefused) {
    Site(*this);
    ExternalLinking linking(0, 3);
    ASSERT_TRUE(linking.SetPosition(GridPosition(15, 0, 5)));
    // One row longer: the last row lies in the dig.
    linking.Resize(GridPoint(3, 21), false);
    EXPECT_EQ(linking.GetFootprint(), Rectangle(14, 0, 17, 21));
    EXPECT_FALSE(linking.CanPlace());
    // One row shorter: the row beyond it is outside the dig.
    linking.Resize(GridPoint(3, 19), false);
    // With 19 rows the half is 9, so the centre moves to 9 to keep the start on the site's edge.
    // Otherwise the strip would run from 1 to 20, and it would be the other end that fails.
    linking.SetPositionRaw(GridPosition(15, 0, 9));
    EXPECT_EQ(linking.GetFootprint(), Rectangle(14, 0, 17, 19));
    EXPECT_FALSE(linking.CanPlace());
    // Turned to run along x, its ends are its columns: none on the border here.
    ExternalLinking turned(0, 3);
    turned.SetOrientation(3);
    EXPECT_FALSE(turned.SetPosition(GridPosition(15, 0, 25)));
    EXPECT_TRUE(turned.SetPosition(GridPosition(5, 0, 25)));
    EXPECT_EQ(turned.GetFootprint(), Rectangle(0, 24, 10, 27));
    EXPECT_TRUE(turned.CanPlace());
}

TEST_F(ExternalLinkingTest, PlacedItJoinsTheSiteAndUninstalledItFreesBothZonePairs) {
    Site(*this);
    auto linking = std::make_shared<ExternalLinking>(1, int16_t(3));
    ASSERT_TRUE(linking->SetPosition(GridPosition(15, 0, 5)));
    // Placing hands the linking to the manager, which needs it as a shared pointer, unlike the
    // tests above that only position one.
    linking->Place(38, 28);
    EXPECT_EQ(Manager().GetExternalLinkingIndex(linking), 0);
    EXPECT_TRUE(Area().HasExternalLinking(1));
    EXPECT_TRUE(site().released.ContainsRectangle(Rectangle(14, 0, 17, 20)));
    // The columns differ across the width of 3: x = 14 is a side, x = 15 the trench in the middle.
    // The connection's band is that middle column alone, one half width in from each side.
    EXPECT_EQ(Lego(14, 0).current, SiteFakes::FakeLego::Component(37, 8));
    EXPECT_EQ(Lego(15, 10).current, SiteFakes::FakeLego::Component(33, 8));
    EXPECT_EQ(Lego(15, 10).currentTag, ExternalLinking::TrenchTag);
    const ConnectionInfo info = linking->GetConnectionInfo();
    EXPECT_EQ(info.type, 1);
    EXPECT_EQ(info.band, Rectangle(15, 0, 16, 20));
    EXPECT_EQ(info.orientation, 3);
    linking->Uninstall();
    EXPECT_TRUE(site().reserved.ContainsRectangle(Rectangle(14, 0, 17, 20)));
    EXPECT_FALSE(Lego(15, 10).hasCurrent);
    EXPECT_TRUE(Lego(15, 10).Has(7, 8));
    EXPECT_EQ(Lego(15, 10).GetSettledTag(), 1);
    EXPECT_THROW(Manager().GetExternalLinkingAt(1), BuildingConstruction::ExternalLinkingNotFound);
    EXPECT_THROW(Manager().GetExternalLinkingIndex(std::make_shared<ExternalLinking>()),
                 BuildingConstruction::ExternalLinkingNotFound);
}

TEST_F(ExternalLinkingTest, ShrinkingTheDigDropsTheLinkingsThatNoLongerReachIt) {
    site().connectionZone = RectZone(Rectangle(0, 0, 40, 40));
    site().freeZone = RectZone(Rectangle(0, 0, 40, 40));
    Dig("talus", 1, Rectangle(10, 20, 20, 30));
    site().freeZone.RemoveRectangle(Rectangle(10, 20, 20, 30));
    auto linking = std::make_shared<ExternalLinking>(0, int16_t(3));
    ASSERT_TRUE(linking->SetPosition(GridPosition(15, 0, 5)));
    ASSERT_TRUE(linking->CanPlace());
    linking->Place(38, 28);
    // The dig loses the rows 20 and 21 and now begins at 22, while the linking still ends at 20.
    // It must leave both the area's and the manager's list, or one of them would keep a strip
    // leading nowhere.
    Area().RemoveFootprintRects(RectZone(Rectangle(10, 20, 20, 22)));
    EXPECT_TRUE(Area().GetLinkings().empty());
    EXPECT_TRUE(Manager().GetExternalLinkings().empty());
    EXPECT_FALSE(Area().HasExternalLinking(0));
}

TEST_F(ExternalLinkingTest, ALinkingOfVersion31HasNoPlaceablePartAndABadHalfWidthIsRefused) {
    // Written at version 31 and read back: the same linking without its placeable part.
    ExternalLinking linking(1, 4);
    const Fakes::Bytes old =
        Fakes::Write([&](Tarnwick::Serializer& s) { linking.Serialize(s); }, true, 31);
    const Fakes::Bytes now =
        Fakes::Write([&](Tarnwick::Serializer& s) { linking.Serialize(s); }, true, SaveVersion::Current);
    EXPECT_LT(old.size(), now.size());
    ExternalLinking read;
    Fakes::Read(old, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetType(), 1);
    EXPECT_EQ(read.GetWidth(), 4);
    EXPECT_EQ(read.GetHalfWidth(), 1);
    // The half width follows from the width: 4 cells with a half width of 2 are refused.
    Fakes::Bytes bad = old;
    // Width and half width stand next to each other as two 16-bit numbers, low byte first.
    // Changing the third byte makes the half width 2, which (4 - 1) / 2 = 1 contradicts.
    const Fakes::Bytes widths = {4, 0, 1, 0};
    auto at = std::search(bad.begin(), bad.end(), widths.begin(), widths.end());
    ASSERT_NE(at, bad.end());
    at[2] = 2;
    ExternalLinking refused;
    EXPECT_THROW(Fakes::Read(bad, [&](Tarnwick::Serializer& s) { refused.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

// ---- stairs

TEST_F(ExcavationTest, FourStairsGoDownTheCornersThatHaveALegoCell) {
    ArchitectFakes::Services services;
    ArchitectFakes::Files files;
    Architect architect(services, files.Write(std::string(ArchitectFakes::FoundationSet) +
                                              R"(<CHOICESET name="Structure"><OPTION name="Resistance">
                               <VALUE name="12 floors" default="true"/></OPTION></CHOICESET>)"));
    // The manager keeps a plain pointer to this local, so it is set back to null after the stairs
    // are built and before the architect goes out of scope.
    Manager().SetArchitect(&architect);
    Area().SetFootprint(RectZone(Square));
    Area().SetDepth(2);
    // The stair cells of the four corners (depth 2, one floor): north-west,
    // south-east and south-west have a cell; north-east has none.
    for (auto [x, z] : {std::pair{2, 1}, {1, 2}, {1, 1}}) site().At(x, -1, z, 0);
    Manager().BuildExcavationStairs(1);
    Manager().SetArchitect(nullptr);
    const LegoComponentType stair = GetComponentTypeForFloor(204, -1, 0);
    struct Case {
        int x, z;
        LegoDirection direction;
    } cases[] = {{2, 1, 5}, {1, 2, 1}, {1, 1, 3}};
    for (const Case& c : cases) {
        EXPECT_TRUE(site().At(c.x, -1, c.z, 0).Has(stair, c.direction)) << c.x << "," << c.z;
        EXPECT_EQ(site().At(c.x, -1, c.z, 0).GetSettledTag(), 7);
    }
    // Asked with Holds, because At would create the very cell whose absence is checked. A corner
    // without a cell gets neither a stair nor a path, so only three calls follow, each climbing
    // from -30 to 0.
    EXPECT_FALSE(site().Holds(2, -1, 2, 0));
    EXPECT_EQ(site().path.calls, (std::vector<std::string>{"stairs 20,-30,20a 20,-30,15s 20,0,5s 20,0,0a",
                                                         "stairs 10,-30,10a 10,-30,15s 10,0,25s 10,0,30a",
                                                         "stairs 20,-30,10a 15,-30,10s 5,0,10s 0,0,10a"}));
}
