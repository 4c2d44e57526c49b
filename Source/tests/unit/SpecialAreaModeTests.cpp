// The special-area mode on the demo-sized site: traces growing by whole
// components, the eraser over a storage area and back to the type before it,
// a garden beside a stock area, the whole level at once, and the mode's save
// block with its checked type numbers.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "model/LogisticsTestSupport.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Sectors/SpecialArea.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Input/InputManagerModeSpecialArea.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameSiteScene.h"
#include "InputTestSupport.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/MaterialStocking.h"
#include "Mechanics/Projects/Budget.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "TracePreviews.h"
#include "model/SectorFixtures.h"

using namespace Build;
using namespace InputTests;
using BuildingConstruction::BuildingManager;
namespace Fakes = Tarnwick::Fakes;
using Mode = InputManagerModeSpecialArea;

namespace {

// The site's 40 x 40 cells, nothing dug; a catalogue of stock areas (2 x 2
// storage marks), vehicle ways, the eraser and gardens; the mode on the
// ground floor (5).
struct SpecialAreas : SiteFixture {
    // Sets up the shared objects first and the mode after them, so a test only has to choose an
    // area type and trace.
    SpecialAreas() {
        ISiteScene::Install(&site);
        // An empty footprint leaves no excavation to keep clear of. The whole-level test puts a
        // real one here instead.
        BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(RectZone());
        dir.Write("SpecialArea.xml", R"(<SPECIAL_AREAS>
          <SPECIAL_AREA type="stock" legoSubType="SPECIAL_AREA_STOCK" legoComponentType="Blockmark_SpecialAreaStorage"
                        text="SpecialArea_2300" category="Logistics"/>
          <SPECIAL_AREA type="vehicle" legoSubType="SPECIAL_AREA_VEHICLE"
                        legoComponentType="Blockmark_SpecialAreaVehiclesWay" text="SpecialArea_2302"/>
          <SPECIAL_AREA type="erasor" legoSubType="" legoComponentType="Blockmark_SpecialAreaCut" text="_2304"/>
        </SPECIAL_AREAS>)");
        // The garden is not in the file above but comes in through this list, under the same name
        // as in the landscaping file below. The garden test uses that name both for the type
        // number and for the landscaping type.
        catalogue.Load(dir.File("SpecialArea.xml"), {{"Garden", LegoKind::Blockmark_SpecialAreaVehiclesWay01, {}}});
        dir.Write("Landscaping.xml", R"(<L><LANDSCAPING_TYPE type="zone">
          <LANDSCAPING name="Garden" graphics="Blockmark_SpecialAreaVehiclesWay01"/></LANDSCAPING_TYPE></L>)");
        // The factory is a singleton, so it is thrown away first; types read by an earlier test
        // could otherwise still be in it.
        LandscapingFactory::DestroyInstance();
        LandscapingFactory::GetInstance().Read(dir.File("Landscaping.xml"));
        mode.SetCatalogue(&catalogue);
        // The lambdas look things up through the fixture when they are called, so they hold only
        // while the fixture lives.
        hooks.buildingSite = [this] { return &buildingSite; };
        hooks.logistics = [this] { return logistics.logistics.get(); };
        hooks.landscapingPhase = [] { return false; };
        hooks.isCurrentMode = [] { return true; };
        mode.SetHooks(hooks);
        mode.SetFloor(5);
    }
    // The body runs before the members are destroyed, so the installed scene pointer is cleared
    // while site still exists.
    ~SpecialAreas() override {
        BuildingManager::DeleteInstance();
        ISiteScene::Install(nullptr);
        LandscapingFactory::DestroyInstance();
        if (!hadBudget) Budget::DestroyInstance();
    }
    // Members are initialised in the order of declaration, so this stands ahead of logistics: it
    // must be answered before the level's logistics can create a budget. The destructor then
    // removes only a budget that was not there before.
    const bool hadBudget = Budget::Exists();
    // Moves the camera, not the mouse: the centre of the chosen cell comes under the middle of the
    // window.
    void PointAt(int x, int z) { LookDownAt(CellCentreX(x), CellCentreZ(z)); }
    void Press(int x, int z) {
        PointAt(x, z);
        mode.OnLeftButtonDown();
    }
    // The mouse position passed on is the same for every drag; the cell under it changes because
    // the camera has moved.
    void DragTo(int x, int z) {
        PointAt(x, z);
        mode.OnLeftDrag(Middle, {});
    }
    // A whole press, drag and release. With equal ends it traces the smallest piece, as the eraser
    // tests do.
    void Trace(int x0, int z0, int x1, int z1) {
        Press(x0, z0);
        DragTo(x1, z1);
        mode.OnLeftButtonUp();
    }
    // Throws if no area of the type is placed, and index must be below the number placed. The
    // reference is to the mode's own area, so it is good only while the mode keeps that area.
    const SpecialArea& Placed(int32_t type, size_t index = 0) {
        auto it = mode.GetPlacedAreas().at(type).begin();
        std::advance(it, index);
        return **it;
    }
    // Goes through the global messenger instead of calling the mode, so the tests also show that
    // the mode receives the tool messages.
    static void Post(unsigned id) {
        EmptyMessage message(id);
        Tarnwick::Messenger::GetInstance().Post(message);
    }

    const IInputManager::MousePosition Middle{512, 384};
    LogisticsTest::LevelLogistics logistics;
    GameSiteScene site;
    BuildingSite buildingSite;
    SpecialAreaCatalog catalogue;
    RecordingPreviews previews;
    Mode::Hooks hooks;
    // The last member, hence the first destroyed, while the previews it points to still exist.
    Mode mode{&surface, &previews};
};

} // namespace

TEST_F(SpecialAreas, ATraceGrowsByWholeComponents) {
    mode.SetAreaType(Mode::Stock);
    // The steps are the size of one storage mark, and they make the rectangles below grow two
    // cells at a time.
    EXPECT_EQ(mode.GetGridStepX(), 2);
    EXPECT_EQ(mode.GetGridStepZ(), 2);
    Press(10, 10);
    DragTo(11, 10);
    // The ends are exclusive: cells 10 and 11 both ways, although the drag stayed in row 10.
    EXPECT_EQ(mode.GetCurrentArea()->GetZone().GetBoundingBox(), Rectangle(10, 10, 12, 12));
    // One cell past the anchor's component: a whole component more.
    DragTo(12, 10);
    // Cell 12 starts the next component, so the end goes to 12 + 2 = 14, while the rows stay as
    // they were.
    EXPECT_EQ(mode.GetCurrentArea()->GetZone().GetBoundingBox(), Rectangle(10, 10, 14, 12));
    // 4 columns by 2 rows. The cell looked at next, (13, 11), is the far corner, which the pointer
    // did not visit.
    EXPECT_EQ(previews.shown.size(), 8u);
    EXPECT_EQ(previews.shown.at(GridPosition(13, 5, 11)).type, Mode::ValidMark);
    EXPECT_EQ(previews.shown.at(GridPosition(13, 5, 11)).kind, Mode::AreaKind);
    mode.OnLeftButtonUp();
    // Painted: the previews went, each component hangs on its block's corner.
    EXPECT_TRUE(previews.shown.empty());
    // The second component covers columns 12 and 13, so its corner is (12, 10).
    EXPECT_EQ(scene().GetPartitionNode(GridPosition(12, 5, 10), 2).GetSettledTag(), Mode::AreaKind);
    EXPECT_TRUE(scene().GetPartitionNode(GridPosition(12, 5, 10), 2).GetCurrentComponent() ||
                scene().GetPartitionNode(GridPosition(12, 5, 10), 2).GetComponentCount() > 0);
    // 8 cells at 4 to a component make the 2 units expected below.
    EXPECT_EQ(Placed(Mode::Stock).GetZone().GetArea(), 8);
    ASSERT_EQ(logistics.logistics->GetStockAreas().size(), 1u);
    // A stock area takes M2 to M5.
    EXPECT_FALSE(logistics.logistics->GetStockAreas().front()->IsAccepted(0));
    // The index counts from 0, so 0 is M1, which is refused, and 1 is M2.
    EXPECT_TRUE(logistics.logistics->GetStockAreas().front()->IsAccepted(1));
    EXPECT_EQ(logistics.logistics->GetStockAreas().front()->GetUnits().size(), 2u) << "2 x 2 units";
    // A stock area's cells leave the free cells of both pairs.
    EXPECT_FALSE(scene().FreeZone.ContainsPoint(GridPoint(13, 11)));
    EXPECT_FALSE(scene().SectorFreeZone.ContainsPoint(GridPoint(13, 11)));
    // After the release a new, empty area of the same type is ready, so the next trace needs no
    // SetAreaType.
    EXPECT_EQ(mode.GetCurrentArea()->GetKind(), Mode::Stock);
    EXPECT_TRUE(mode.GetCurrentArea()->GetZone().IsEmpty());
}

TEST_F(SpecialAreas, TheEraserCutsAStorageAreaByItsComponentsAndTheToolGoesBack) {
    mode.SetAreaType(Mode::Stock);
    // Row 13 belongs to the component that starts at 12, so this is 6 x 4 cells, or six
    // components.
    Trace(10, 10, 15, 13);
    ASSERT_EQ(Placed(Mode::Stock).GetZone().GetArea(), 24);
    Post(MSG_TRACE_TOOL_0);
    EXPECT_EQ(mode.GetCurrentArea()->GetKind(), Mode::Stock) << "82 with no eraser changes nothing";
    Post(MSG_TRACE_TOOL_6);
    EXPECT_EQ(mode.GetCurrentArea()->GetKind(), Mode::Erasor);
    // The type is remembered on the change to the eraser; the last message of this test goes back
    // to it.
    EXPECT_EQ(mode.GetPreviousType(), Mode::Stock);
    // The storage's cells are no longer forbidden to the eraser.
    EXPECT_TRUE(mode.IsBlockValid(GridPosition(11, 5, 11)));
    Trace(11, 11, 11, 11);
    // One cell erased takes the storage's whole 2 x 2 component.
    const RectZone& left = Placed(Mode::Stock).GetZone();
    // 24 less the 4 cells of the component at (10, 10), in which the erased cell (11, 11) lies.
    EXPECT_EQ(left.GetArea(), 20);
    EXPECT_FALSE(left.ContainsPoint(GridPoint(10, 10)));
    EXPECT_TRUE(left.ContainsPoint(GridPoint(12, 10)));
    // The two free zones are asked about opposite corners of the component; the pointer touched
    // only (11, 11).
    EXPECT_TRUE(scene().FreeZone.ContainsPoint(GridPoint(10, 10)));
    EXPECT_TRUE(scene().SectorFreeZone.ContainsPoint(GridPoint(11, 11)));
    EXPECT_EQ(scene().GetPartitionNode(GridPosition(10, 5, 10), 0).GetSettledTag(), 1);
    // The stock area in the logistics has to follow the cut too, or it would keep a unit on ground
    // that is free again.
    EXPECT_EQ(logistics.logistics->GetStockAreas().front()->GetZone().GetArea(), 20) << "its unit went whole";
    EXPECT_EQ(mode.GetPlacedAreas().count(Mode::Erasor), 0u) << "the eraser is not kept";
    Post(MSG_TRACE_TOOL_0);
    EXPECT_EQ(mode.GetCurrentArea()->GetKind(), Mode::Stock);
}

TEST_F(SpecialAreas, TheEraserOverAFacilityTakesItAway) {
    // The test keeps its own shared pointer, so the hut can still be asked for its state after the
    // eraser has taken it from the site.
    auto hut = std::make_shared<Facility>(GridPosition(0, 5, 0), GridPoint(2, 2), Facility::Shelter, Facility::Office,
                                          0, IPlacable::NoComponent, GridPoint(0, 0), "", "");
    // The position comes before Install, because the cells taken from the free zone have to be
    // those around (20, 20).
    hut->SetPositionRaw(GridPosition(20, 5, 20));
    hut->Install();
    ASSERT_EQ(buildingSite.CountFacilities(Facility::Shelter, Facility::Office), 1);
    const Rectangle footprint = hut->GetFootprint();
    EXPECT_FALSE(scene().FreeZone.ContainsPoint(GridPoint(footprint.x0, footprint.z0)));
    mode.SetAreaType(Mode::Erasor);
    EXPECT_TRUE(mode.IsBlockValid(GridPosition(footprint.x0, 5, footprint.z0))) << "the eraser may cover it";
    // One cell of the hut is enough to remove all of it. The last check therefore looks at the
    // opposite corner, at x1 - 1 and z1 - 1 since the ends are exclusive.
    Trace(footprint.x0, footprint.z0, footprint.x0, footprint.z0);
    EXPECT_EQ(buildingSite.CountFacilities(Facility::Shelter, Facility::Office), 0);
    EXPECT_FALSE(hut->IsInstalled());
    EXPECT_TRUE(scene().FreeZone.ContainsPoint(GridPoint(footprint.x1 - 1, footprint.z1 - 1))) << "its cells are free";
}

TEST_F(SpecialAreas, AGardenKeepsOffAStockAreaAndLeavesTheFreeCellsAlone) {
    mode.SetAreaType(Mode::Stock);
    Trace(10, 10, 13, 13);
    const int32_t garden = SpecialAreaCatalog::GetTypeNumber("Garden");
    mode.SetAreaType(garden);
    // Row 12 from 8 to 15 is 8 cells and runs through the stock area. Cells 8, 9, 14 and 15
    // remain.
    Trace(8, 12, 15, 12);
    const SpecialArea& traced = Placed(garden);
    // The stock area's columns 10 to 13 are left out.
    EXPECT_EQ(traced.GetZone().GetArea(), 4);
    EXPECT_FALSE(traced.GetZone().ContainsPoint(GridPoint(11, 12)));
    EXPECT_TRUE(scene().FreeZone.ContainsPoint(GridPoint(8, 12)));
    // The site counts one piece of landscaping for each of the 4 cells left.
    EXPECT_EQ(buildingSite.CountLandscaping(*LandscapingFactory::GetInstance().GetType("Garden")), 4);
    EXPECT_TRUE(logistics.logistics->GetStockAreas().size() == 1u);
}

TEST_F(SpecialAreas, TheWholeLevelAtOnceKeepsOutOfTheForbiddenCells) {
    BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(RectZone(Rectangle(10, 10, 20, 20)));
    mode.SetAreaType(Mode::Vehicle);
    // No press or drag here: the zone is handed over directly, and the forbidden cells must still
    // be taken out of it.
    mode.ApplyZone(RectZone(Rectangle(0, 0, 40, 40)));
    // The excavation and its 3 cells round it are out.
    EXPECT_EQ(Placed(Mode::Vehicle).GetZone().GetArea(), 40 * 40 - 16 * 16);
}

// Versions 37 and 46 added the type before the last change and the forbidden zone.
TEST_F(SpecialAreas, TheBlockRoundTripsAndItsGatesHold) {
    // Leaves a placed stock area, the eraser as the current type and Stock as the one before it,
    // so the loaded mode has something to show for every part checked.
    mode.SetAreaType(Mode::Stock);
    Trace(10, 10, 13, 11);
    mode.SetAreaType(Mode::Erasor);
    struct Case {
        uint32_t version;
        int32_t previous;
        bool forbidden;
    };
    // One version below its gate, a part is missing from the block. The previous type has the
    // older gate, so the middle case still brings Stock back, while the last one falls back to
    // NoType.
    for (const Case& c : {Case{SaveVersion::Current, Mode::Stock, true},
                          Case{SaveVersion::SpecialAreaForbiddenZone - 1, Mode::Stock, false},
                          Case{SaveVersion::SpecialAreaPreviousType - 1, Mode::NoType, false}}) {
        const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); }, true, c.version);
        // A new mode for each version, so nothing is left over from the case before. It gets its
        // catalogue before reading, as the type numbers are checked against it.
        Mode loaded(&surface, &previews);
        loaded.SetCatalogue(&catalogue);
        Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
        ASSERT_TRUE(loaded.GetCurrentArea());
        EXPECT_EQ(loaded.GetCurrentArea()->GetKind(), Mode::Erasor);
        EXPECT_EQ(loaded.GetPlacedAreas().at(Mode::Stock).front()->GetZone().GetArea(), 8);
        EXPECT_EQ(loaded.GetPreviousType(), c.previous) << c.version;
        EXPECT_EQ(!loaded.GetForbiddenZone().IsEmpty(), c.forbidden) << c.version;
    }
}

// A type number of a save that the catalogue does not define is refused.
TEST_F(SpecialAreas, AnUnknownTypeFromASaveIsRefused) {
    mode.SetAreaType(Mode::Vehicle);
    // Without a placed area the map would have no key to change.
    Trace(10, 10, 12, 10);
    Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); });
    // The map's first key follows its mark and count.
    const Fakes::Bytes mark = Fakes::Hash("MapCollection");
    const auto at = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end());
    ASSERT_NE(at, bytes.end());
    // Mark and count take 4 bytes each, so the key starts at offset 8. The two asserts end the
    // test if the layout has moved, before some other byte is overwritten.
    ASSERT_EQ(*(at + 8), Mode::Vehicle);
    *(at + 8) = 7;
    Mode loaded(&surface, &previews);
    loaded.SetCatalogue(&catalogue);
    EXPECT_THROW(Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}
