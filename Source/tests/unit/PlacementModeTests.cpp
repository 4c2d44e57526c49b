// The fixed-size placement modes on the demo-sized site: an item following
// the pointer inside the site, turned and placed; the crane's base with its
// radius, the ranges of standing cranes and the excavation's margin; a
// landscaping element placed for the building site; their blocks in a save.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/Placeables/IPlacable.h"
#include "Construction/Placeables/IPlanMesh.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Core/Input/InputManagerModePlaceCrane.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Input/InputManagerModePlaceLandscaping.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Mechanics/Projects/Budget.h"
#include "Messenger.h"
#include "Core/Input/InputManagerPlaceFixedSizeItem.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameSiteScene.h"
#include "InputTestSupport.h"
#include "Mechanics/Logistics/LogisticsDataError.h"
#include "SaveBytes.h"
#include "TestFiles.h"
#include "model/SectorFixtures.h"

using namespace Build;
using namespace InputTests;
using BuildingConstruction::BuildingManager;
namespace Fakes = Tarnwick::Fakes;

namespace {

// A mesh that keeps what it was asked.
struct RecordedMesh : IPlanMesh {
    // Records the floor alone and leaves room untouched, so a room other than -1 shows that
    // AttachToRoom was the call made.
    void AttachToFloor(int16_t f) override { floor = f; }
    void AttachToRoom(int16_t f, int32_t layer) override {
        floor = f;
        room = layer;
    }
    void SetPosition(const Point& p) override { position = p; }
    void SetScale(float x, float y, float z) override { scale = Point(x, y, z); }
    // The angle is dropped, so a test has to read a turn from the item itself, through its size or
    // orientation, and not from the mesh.
    void Yaw(float) override {}
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    // Both start at -1 so that a mesh that was not attached differs from one attached to floor 0
    // or layer 0.
    int16_t floor = -1;
    int32_t room = -1;
    Point position, scale;
    bool visible = false;
};

// The game's site scene, whose meshes are recorded.
struct RecordingSiteScene : GameSiteScene {
    // The caller owns the mesh; last is a plain pointer to the newest one. It may be read only
    // while the owner still holds that mesh, and the next creation replaces it.
    std::unique_ptr<IPlanMesh> CreatePlanMesh(const std::string& name) override {
        names.push_back(name);
        auto mesh = std::make_unique<RecordedMesh>();
        last = mesh.get();
        return mesh;
    }
    // An optional, not a plain number, because a test has to be able to force a block size of 0:
    // an unset value falls back to the game's own, a set 0 is returned as it is.
    int16_t GetBlockUnitSize() const override { return blockSize ? *blockSize : GameSiteScene::GetBlockUnitSize(); }
    std::vector<std::string> names;
    RecordedMesh* last = nullptr;
    std::optional<int16_t> blockSize;
};

// A mode that places the items it is given.
struct TestPlacement : InputManagerPlaceFixedSizeItem {
    using InputManagerPlaceFixedSizeItem::InputManagerPlaceFixedSizeItem;
};

// The site's 40 x 40 cells on the ground floor (5), nothing dug; the mode on it.
struct Placement : SiteFixture {
    // This body runs before the members of a derived fixture are built, so the recording scene is
    // already installed when their modes are constructed. The empty footprint keeps an excavation
    // out of the checks until a test sets one.
    Placement() {
        ISiteScene::Install(&site);
        BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(RectZone());
    }
    // The modes of derived fixtures are gone by now. The building manager goes while the scene is
    // still installed, and the scene is uninstalled before the member it points to is destroyed.
    ~Placement() override {
        BuildingManager::DeleteInstance();
        ISiteScene::Install(nullptr);
    }
    // Moves the camera, not the pointer. A mode learns of it only at its next OnMouseMove or
    // SetFloor.
    void PointAt(int x, int z) { LookDownAt(CellCentreX(x), CellCentreZ(z)); }
    // Brings the cell under the fixed screen position and then sends the move, since the mode
    // reads the cell when the event arrives.
    void MoveTo(IInputManager& mode, int x, int z) {
        PointAt(x, z);
        mode.OnMouseMove(Middle, {});
    }

    const IInputManager::MousePosition Middle{512, 384};
    RecordingSiteScene site;
};

struct FixedItem : Placement {
    // The item comes first and the camera is aimed before SetFloor, because SetFloor is what puts
    // the item on the pointed cell. A test therefore begins with a visible 3 x 2 item centred on
    // (20, 5, 20).
    FixedItem() {
        mode.SetItem(std::make_shared<IPlacable>(GridPosition(0, 5, 0), GridPoint(3, 2), 661, 2, false));
        PointAt(20, 20);
        mode.SetFloor(5);
    }
    TestPlacement mode{&surface};
};

} // namespace

TEST_F(FixedItem, TheCentreStaysWhereTheFootprintIsInsideTheSite) {
    EXPECT_EQ(mode.GetItem()->GetCentre(), GridPosition(20, 5, 20));
    EXPECT_TRUE(mode.GetItem()->GetPlanGraphics()->IsVisible());
    // At the left edge the footprint's left column is the site's.
    MoveTo(mode, 0, 20);
    // A width of 3 reaches one cell to the left of its centre, so a centre at x = 0 would start at
    // -1. The centre is held at x = 1 and the footprint covers columns 0 to 2; the upper bounds of
    // a Rectangle are exclusive.
    EXPECT_EQ(mode.GetItem()->GetFootprint(), Rectangle(0, 19, 3, 21));
    MoveTo(mode, 39, 39);
    // Centred on x = 39 the item would end at 41, so the centre is held at 38 and covers 37 to 40.
    // The depth of 2 reaches only one cell back, so z = 39 fits as it is: 38 to 40.
    EXPECT_EQ(mode.GetItem()->GetFootprint(), Rectangle(37, 38, 40, 40));
    EXPECT_EQ(mode.GetCursorImage(), "MouseFoundations");
}

TEST_F(FixedItem, AMoveWithinTheCellChangesNothing) {
    MoveTo(mode, 10, 10);
    // No cell is free now: the cursor would say so at a new cell.
    scene().ReleaseZone(RectZone(Rectangle(0, 0, 40, 40)), true);
    // The offsets are small enough to stay in cell (10, 10), so the world position changes but the
    // cell does not.
    LookDownAt(CellCentreX(10) + 3.0f, CellCentreZ(10) - 2.0f);
    mode.OnMouseMove(Middle, {});
    EXPECT_EQ(mode.GetItem()->GetCentre(), GridPosition(10, 5, 10));
    // The old image, although every cell was taken meanwhile, shows that a move inside the same
    // cell does not check the place again.
    EXPECT_EQ(mode.GetCursorImage(), "MouseFoundations");
    // One cell further the check runs again and finds no free ground.
    MoveTo(mode, 11, 10);
    EXPECT_EQ(mode.GetCursorImage(), "MouseFoundationsNo");
    // GetCursorImage reads the mode's choice; after Update the surface has to show the same image.
    mode.Update();
    EXPECT_EQ(surface.cursor, "MouseFoundationsNo");
}

TEST_F(FixedItem, ARightClickTurnsTheItemAndItsAllowedCentres) {
    mode.SetItem(std::make_shared<IPlacable>(GridPosition(10, 5, 10), GridPoint(1, 3), 661, 2, false));
    mode.ComputeAllowedZone();
    // A depth of 3 needs one cell on either side of the centre, so z runs from 1 up to but not
    // including 39, while the width of 1 leaves x free from 0 to 40.
    EXPECT_EQ(mode.GetAllowedZone().GetBoundingBox(), Rectangle(0, 1, 40, 39));
    // ComputeAllowedZone is not called again after this click: the turn has to renew the zone
    // itself, or the old one would let the turned item hang over the west and east edges.
    mode.OnRightButtonDown();
    mode.OnRightButtonUp();
    EXPECT_EQ(mode.GetItem()->GetSize(), GridPoint(3, 1));
    EXPECT_EQ(mode.GetAllowedZone().GetBoundingBox(), Rectangle(1, 0, 39, 40));
    MoveTo(mode, 0, 0);
    // The turned item is 3 x 1, so pointing at (0, 0) holds its centre at x = 1 and the footprint
    // starts exactly at the corner.
    EXPECT_EQ(mode.GetItem()->GetFootprint(), Rectangle(0, 0, 3, 1));
}

TEST_F(FixedItem, APointerOverAWindowOrOffTheLevelLeavesTheItemAtTheCentreUntilItMoves) {
    // The first pass has a valid cell under a window, the second a free pointer with no cell of
    // the site below it. Both must end in the same waiting state.
    for (bool overWindow : {true, false}) {
        surface.overGUI = overWindow;
        // Off the level the camera looks at the ground far outside it.
        if (!overWindow) LookDownAt(5000.0f, 5000.0f);
        mode.SetFloor(5);
        // In the second pass the item comes from (8, 9), where the first pass left it, so this
        // also shows that SetFloor takes it back to the centre.
        EXPECT_EQ(mode.GetItem()->GetCentre(), GridPosition(20, 5, 20)) << overWindow;
        EXPECT_FALSE(mode.GetItem()->GetPlanGraphics()->IsVisible());
        EXPECT_TRUE(mode.IsPlanShownOnNextMove());
        surface.overGUI = false;
        // Each pass goes to a row of its own, so the move is to a new cell both times and cannot
        // be skipped as one within the last cell.
        MoveTo(mode, 8, overWindow ? 9 : 10);
        EXPECT_TRUE(mode.GetItem()->GetPlanGraphics()->IsVisible());
        EXPECT_FALSE(mode.IsPlanShownOnNextMove());
    }
}

TEST_F(FixedItem, ALeftClickPlacesTheItemAndPreparesACopy) {
    MoveTo(mode, 12, 12);
    // Holding the pointer keeps the placed item alive for the checks below, whatever the mode does
    // with its own reference.
    const std::shared_ptr<IPlacable> placed = mode.GetItem();
    mode.OnLeftButtonDown();
    mode.OnLeftButtonUp();
    EXPECT_FALSE(placed->GetPlanGraphics()->IsVisible());
    // The 3 x 2 item centred on (12, 12) covers x 11 to 13 and z 11 to 12, so (11, 11) is its
    // first corner. Reading a corner shows that the whole footprint was meant, not just the
    // centre.
    EXPECT_EQ(scene().GetPartitionNode(GridPosition(11, 5, 11), 2).GetSettledTag(), 38);
    EXPECT_EQ(scene().GetPartitionNode(GridPosition(11, 5, 11), 2).GetSubtype(), 28);
    ASSERT_TRUE(mode.GetItem());
    // The copy has to be an object of its own: moving the next item must not move the one just
    // placed.
    EXPECT_NE(mode.GetItem(), placed);
    EXPECT_EQ(mode.GetItem()->GetCentre(), placed->GetCentre());
    // An invalid place is not placed.
    scene().ReleaseZone(RectZone(Rectangle(0, 0, 40, 40)), true);
    const std::shared_ptr<IPlacable> refused = mode.GetItem();
    mode.OnLeftButtonDown();
    mode.OnLeftButtonUp();
    // The same pointer means the click neither placed the item nor replaced it with a copy.
    EXPECT_EQ(mode.GetItem(), refused);
    mode.Leave();
    EXPECT_FALSE(mode.GetItem());
}

// Version 55 added the show-plan flag: an older block has none.
TEST_F(FixedItem, TheBlockRoundTripsAndOlderOnesHaveNoShowPlanFlag) {
    // Turning 3 x 2 into 2 x 3 makes the saved size differ from the one the fixture set, so the
    // size check below depends on what the block holds.
    mode.GetItem()->Rotate();
    MoveTo(mode, 7, 8);
    // The current version and the last one before the flag: the two sides of the boundary where
    // the layout changes.
    for (uint32_t version : {uint32_t(SaveVersion::Current), SaveVersion::PlacementPlanOnNextMove - 1}) {
        const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); }, true, version);
        // The new mode gets no item beforehand, so whatever it holds after reading came from the
        // block.
        TestPlacement loaded(&surface);
        Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
        ASSERT_TRUE(loaded.GetItem());
        EXPECT_EQ(loaded.GetItem()->GetCentre(), mode.GetItem()->GetCentre());
        EXPECT_EQ(loaded.GetItem()->GetSize(), GridPoint(2, 3));
        EXPECT_EQ(loaded.GetLastCell(), mode.GetLastCell());
        // Writing the loaded mode again at the same version and comparing the bytes also catches
        // saved fields that the single checks above do not name.
        const Fakes::Bytes again = Fakes::Write([&](Tarnwick::Serializer& s) { loaded.Serialize(s); }, true, version);
        EXPECT_EQ(again, bytes) << version;
    }
    // The flag is set with the item waiting at the centre: only a new block keeps it.
    surface.overGUI = true;
    mode.SetFloor(5);
    for (uint32_t version : {uint32_t(SaveVersion::Current), SaveVersion::PlacementPlanOnNextMove - 1}) {
        const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); }, true, version);
        TestPlacement loaded(&surface);
        Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
        // The flag was true when written, so for the older version false is the value a mode takes
        // when its block has no flag.
        EXPECT_EQ(loaded.IsPlanShownOnNextMove(), version >= SaveVersion::PlacementPlanOnNextMove) << version;
    }
}

TEST_F(FixedItem, ADamagedBlockIsRefused) {
    Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); });
    // The item flag after the base's block, the mark and the preview layer.
    const size_t flag = 4 + 1 + (4 + 2 + 4) + 4 + 4;
    // Guards the offset: if the layout shifts, the test stops here instead of damaging some other
    // byte.
    ASSERT_EQ(bytes[flag], 0);
    bytes[flag] = 2;
    TestPlacement loaded(&surface);
    EXPECT_THROW(Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

namespace {

// The crane mode with the crane model "TestCrane" of PART radii 12 and 30.
struct CranePlacement : Placement {
    CranePlacement() {
        // Both questions have to come before create_directories; afterwards the answer would be
        // yes each time and the destructor would leave the folders behind.
        hadModels = std::filesystem::exists("Data/Models");
        hadActors = std::filesystem::exists("Data/Models/Actors");
        std::filesystem::create_directories("Data/Models/Actors");
        // The largest radius is not the first one, and the hook has none, so a reader that stops
        // at the first PART or insists on a radius fails.
        std::ofstream("Data/Models/Actors/TestCrane.xml")
            << R"(<MODEL><PART radius="12"/><PART radius="30"/><PART name="hook"/></MODEL>)";
        std::ofstream("Data/Models/Actors/NoParts.xml") << "<MODEL><ENTITY mesh=\"Box.mesh\"/></MODEL>";
        hooks.normalMode = [this](bool closePanel) { closedPanels.push_back(closePanel); };
        hooks.showAdvisor = [this](int32_t type) { advisors.push_back(type); };
        mode.SetHooks(hooks);
        craneHooks.buildingSite = [this] { return &buildingSite; };
        craneHooks.showItemPanel = [this](Vehicle*, int32_t value) { panelValues.push_back(value); };
        mode.SetCraneHooks(craneHooks);
    }
    // Other tests read every model of the folder, or make it themselves.
    ~CranePlacement() override {
        // The overloads taking an error code do not throw, which matters in a destructor. A file
        // that went with its folder just before is no error either.
        std::error_code ignored;
        if (!hadModels) std::filesystem::remove_all("Data/Models", ignored);
        if (!hadActors) std::filesystem::remove_all("Data/Models/Actors", ignored);
        for (const char* file : {"Data/Models/Actors/TestCrane.xml", "Data/Models/Actors/NoParts.xml"})
            std::filesystem::remove(file, ignored);
    }
    // The crane has to be set before SetFloor, which puts its base on the pointed cell. The 7 is
    // an arbitrary mark that must come back through showItemPanel.
    void Enter() {
        mode.SetCrane("TestCrane", "Tower", 7);
        PointAt(20, 20);
        mode.SetFloor(5);
    }
    // Press and release go together: a placement is tested as the complete click.
    void Click() {
        mode.OnLeftButtonDown();
        mode.OnLeftButtonUp();
    }

    bool hadModels = false, hadActors = false;
    BuildingSite buildingSite;
    InputManagerPlaceFixedSizeItem::Hooks hooks;
    InputManagerModePlaceCrane::CraneHooks craneHooks;
    std::vector<bool> closedPanels;
    std::vector<int32_t> advisors, panelValues;
    // Declared last and so destroyed first, while the building site and the lists its hooks write
    // to still exist.
    InputManagerModePlaceCrane mode{&surface};
};

} // namespace

TEST_F(CranePlacement, TheLargestPartRadiusScalesTheCylinder) {
    Enter();
    EXPECT_EQ(mode.GetRadius(), 30);
    EXPECT_EQ(InputManagerModePlaceCrane::GetLastPartRadius(), 30);
    ASSERT_EQ(site.names, std::vector<std::string>{"Crane_Cylinder.mesh"});
    // The mesh is scaled to the diameter: 2 x 30 = 60 in x and z, with its height left at 1.
    EXPECT_EQ(site.last->scale, IPlanMesh::Point(60, 1, 60));
    // A room of 1 shows that the cylinder was attached through AttachToRoom; AttachToFloor would
    // have left -1.
    EXPECT_EQ(site.last->room, 1);
    EXPECT_EQ(site.last->floor, 5);
    EXPECT_TRUE(site.last->visible);
    MoveTo(mode, 12, 14);
    EXPECT_FLOAT_EQ(site.last->position.x, CellCentreX(12));
    EXPECT_FLOAT_EQ(site.last->position.z, CellCentreZ(14));
    EXPECT_FLOAT_EQ(site.last->position.y, 0.0f);
}

// A model without PART gave a radius of -1 and a cylinder turned inside out.
TEST_F(CranePlacement, AModelWithoutPartIsAnErrorNamingItsFile) {
    // Caught by hand rather than with EXPECT_THROW because the message itself has to name the
    // file.
    try {
        mode.SetCrane("NoParts", "Tower", 7);
        FAIL() << "no error";
    } catch (const LogisticsDataError& error) {
        EXPECT_NE(std::string(error.GetMessage()).find("Data/Models/Actors/NoParts.xml"), std::string::npos)
            << error.GetMessage();
    }
    // The failed SetCrane must not leave a cylinder behind in the mode.
    EXPECT_FALSE(mode.GetCylinder());
}

// The radius in cells divided by the block size: 0 divided by zero.
TEST_F(CranePlacement, ABlockSizeOfZeroIsAnErrorNamingTheFile) {
    site.blockSize = int16_t(2);
    // The function is static and needs no entered mode, only the installed scene for its block
    // size: the largest radius, 30, over 2 gives 15.
    EXPECT_EQ(InputManagerModePlaceCrane::ReadCraneRadius("TestCrane"), 15);
    site.blockSize = int16_t(0);
    try {
        InputManagerModePlaceCrane::ReadCraneRadius("TestCrane");
        FAIL() << "no error";
    } catch (const LogisticsDataError& error) {
        EXPECT_NE(std::string(error.GetMessage()).find("TestCrane.xml"), std::string::npos) << error.GetMessage();
    }
}

TEST_F(CranePlacement, PlacingRentsTheCraneRecordsItsRangeAndEndsTheMode) {
    // Listens for as long as it is in scope. It is given this one message id, which is what makes
    // the static_cast to VehicleMessage below correct.
    SectorFixtures::MessageRecorder rented({MSG_RENT_VEHICLE}, [](const Tarnwick::Message& m) {
        const auto& rent = static_cast<const VehicleMessage&>(m);
        // The message carries the second name given to SetCrane, not the model "TestCrane" from
        // which the radius is read.
        EXPECT_EQ(rent.modelName, "Tower");
        EXPECT_EQ(GridPosition(rent.blockX, rent.blockFloor, rent.blockZ), GridPosition(10, 5, 10));
    });
    Enter();
    MoveTo(mode, 10, 10);
    EXPECT_EQ(mode.GetCursorImage(), "MouseFoundations");
    Click();
    EXPECT_EQ(rented.ids.size(), 1u);
    ASSERT_EQ(buildingSite.GetCraneRanges().size(), 1u);
    // The recorded range is larger than the radius of 30. The distance test between cranes works
    // with this value, so the next test passes the same 43.
    EXPECT_EQ(buildingSite.GetCraneRanges()[0].value, 43);
    EXPECT_EQ(panelValues, std::vector<int32_t>{7});
    EXPECT_EQ(advisors, std::vector<int32_t>{1});
    EXPECT_EQ(closedPanels, std::vector<bool>{true});
    // The base's cells left the free ground.
    EXPECT_FALSE(scene().FreeZone.ContainsPosition(GridPosition(10, 5, 10)));
}

TEST_F(CranePlacement, NoCraneStandsInTheRangeOfAnotherNorNearTheExcavation) {
    BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(RectZone(Rectangle(30, 30, 34, 34)));
    Enter();
    struct Case {
        int x, z;
        bool valid;
    };
    // 4 and 3 cells beside the excavation.
    for (const Case& c : {Case{26, 31, true}, Case{27, 31, false}}) {
        MoveTo(mode, c.x, c.z);
        EXPECT_EQ(mode.IsItemValid(), c.valid) << c.x << " " << c.z;
    }
    // A crane of radius 30 stands off the site's west side.
    buildingSite.AddCraneRange(GridPoint(-5, 10), 43);
    // All three lie in the row of the other crane, so the distance is the difference in x: 25 and
    // 42 are inside the range of 43, and 38 - (-5) = 43 is the first distance allowed.
    for (const Case& c : {Case{20, 10, false}, Case{37, 10, false}, Case{38, 10, true}}) {
        MoveTo(mode, c.x, c.z);
        EXPECT_EQ(mode.IsItemValid(), c.valid) << c.x << " " << c.z;
    }
}

namespace {

// The facility mode with an office (3 x 2, using an electricity credit) and
// an electricity connection of the test's own catalogue.
struct FacilityPlacement : Placement {
    FacilityPlacement() {
        dir.Write("Facility.xml", R"(<F><CATEGORY name="shelter"/><FACILITY type="office" regularCost="4">
            <PLACEMENT legoSubType="FACILITY_OFFICE" size="3,2"/><COST electricity="1"/><GAIN office="2"/></FACILITY>
            <CATEGORY name="connection"/><FACILITY type="electricity">
            <PLACEMENT legoSubType="FACILITY_ELECTRICITY" size="1,1"/></FACILITY></F>)");
        // Has to be in place before SetFloor below, which offers the first facility from this
        // catalogue.
        FacilityCatalog::SetInstance(std::make_unique<FacilityCatalog>(dir.File("Facility.xml")));
        hooks.normalMode = [this](bool closePanel) { closedPanels.push_back(closePanel); };
        hooks.showAdvisor = [this](int32_t type) { advisors.push_back(type); };
        mode.SetHooks(hooks);
        mode.SetBuildingSite([this] { return &buildingSite; });
        PointAt(20, 20);
        mode.SetFloor(5);
    }
    // The facilities are uninstalled while the catalogue and the site scene still exist; the base
    // destructor takes the scene down afterwards.
    ~FacilityPlacement() override {
        for (const auto& facility : buildingSite.GetFacilities()) facility->Uninstall();
        FacilityCatalog::DeleteInstance();
    }
    void Click() {
        mode.OnLeftButtonDown();
        mode.OnLeftButtonUp();
    }

    TestFiles::TempDir dir;
    BuildingSite buildingSite;
    InputManagerPlaceFixedSizeItem::Hooks hooks;
    std::vector<bool> closedPanels;
    std::vector<int32_t> advisors;
    InputManagerModePlaceFacility mode{&surface};
};

// Writes a complete save file and returns its bytes. The marks flag comes ahead of the body, and
// ReadGame has to take it in the same place or all that follows is read at the wrong offset.
Fakes::Bytes WriteGame(const std::function<void(GameSerializer&)>& body, uint32_t version) {
    GameSerializer s;
    s.Open("placement.sav", Tarnwick::Stream::WriteMode, version);
    bool marks = true;
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
    return TestFiles::ReadBytes("placement.sav");
}

void ReadGame(const Fakes::Bytes& bytes, const std::function<void(GameSerializer&)>& body) {
    TestFiles::WriteBytes("placement.sav", bytes);
    GameSerializer s;
    // Starts at 0, and marks below at false, so neither value is handed over from WriteGame: what
    // the body sees comes from the bytes.
    uint32_t version = 0;
    s.Open("placement.sav", Tarnwick::Stream::ReadMode, version);
    bool marks = false;
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
}

// The landscaping placement over a catalogue of a tree, on the site above,
// with the building site's landscaping and its check list.
struct LandscapingPlacement : Placement {
    LandscapingPlacement() {
        dir.Write("Landscaping.xml", R"(<L><LANDSCAPING_TYPE type="element">
          <LANDSCAPING name="Tree_A" graphics="Tree_A" ground_graphics="keep"/></LANDSCAPING_TYPE></L>)");
        // Drops a factory left by an earlier test, so that the tree is the only type and therefore
        // the first one offered.
        LandscapingFactory::DestroyInstance();
        LandscapingFactory::GetInstance().Read(dir.File("Landscaping.xml"));
        LandscapingFactory::GetInstance().ReadProjectLandscaping({{"name", "Tree_A"}, {"minimum_presence", "1"}});
        // Held by pointer so that it can be made after the catalogue is read and destroyed before
        // the factory.
        buildingSite = std::make_unique<BuildingSite>();
        InputManagerModePlaceLandscaping::LandscapingHooks hooks;
        hooks.buildingSite = [this] { return buildingSite.get(); };
        hooks.isCurrentMode = [] { return true; };
        mode.SetLandscapingHooks(hooks);
        // The lookups are global, and their functions have to be set before a block that names its
        // type is written or read.
        ReferenceLookups& references = ReferenceLookups::Get();
        references.landscapingName = [](const LandscapingInfo& type) { return type.GetName(); };
        references.landscapingType = [](const std::string& name) -> const LandscapingInfo* {
            return LandscapingFactory::GetInstance().GetType(name).get();
        };
        PointAt(20, 20);
        mode.SetFloor(5);
    }
    ~LandscapingPlacement() override {
        // Puts back the copy taken before the constructor changed the lookups, so other tests do
        // not find this fixture's functions.
        ReferenceLookups::Get() = lookups;
        buildingSite.reset();
        LandscapingFactory::DestroyInstance();
        // A budget that existed before the fixture belongs to someone else and stays; one that
        // appeared during the test goes.
        if (!hadBudget) Budget::DestroyInstance();
    }
    const LandscapingInfo& Tree() const { return *LandscapingFactory::GetInstance().GetType("Tree_A"); }

    // This and the copy of the lookups are initialised before the constructor's body runs, so they
    // hold the state from before the factory and the building site were set up.
    const bool hadBudget = Budget::Exists();
    ReferenceLookups lookups = ReferenceLookups::Get();
    std::unique_ptr<BuildingSite> buildingSite;
    InputManagerModePlaceLandscaping mode{&surface};
};

} // namespace

TEST_F(FacilityPlacement, PlacingInstallsTheFacilityAndOffersAnotherWhileTheCreditsCoverIt) {
    // Entered without a type, the mode offers the office.
    ASSERT_TRUE(mode.GetItem());
    // The cast is to a reference, so an item that is no Facility throws and fails the test instead
    // of yielding null.
    EXPECT_EQ(dynamic_cast<Facility&>(*mode.GetItem()).GetType(), Facility::Office);
    ISiteBuyable line;
    line.GetGain()[6] = 1; // one electricity credit: the first office leaves none
    buildingSite.AddFacilityCredits(line);
    MoveTo(mode, 10, 10);
    EXPECT_EQ(mode.GetCursorImage(), "MouseFoundations");
    Click();
    ASSERT_EQ(buildingSite.GetFacilities().size(), 1u);
    EXPECT_TRUE(buildingSite.GetFacility(0)->IsInstalled());
    EXPECT_EQ(buildingSite.GetFacility(0)->GetCentre(), GridPosition(10, 5, 10));
    EXPECT_FALSE(scene().FreeZone.ContainsPosition(GridPosition(10, 5, 10)));
    EXPECT_EQ(advisors, std::vector<int32_t>{3});
    // The only credit went to the first office, 1 - 1 = 0, so there is no further item and the
    // mode ends through normalMode.
    EXPECT_FALSE(mode.GetItem());
    EXPECT_EQ(closedPanels, std::vector<bool>{true});

    buildingSite.AddFacilityCredits(line);
    buildingSite.AddFacilityCredits(line);
    // The mode dropped its item when the credits ran out, so the type has to be chosen again even
    // though credits were added.
    mode.SetFacility(Facility::Office);
    MoveTo(mode, 20, 20);
    Click();
    ASSERT_EQ(buildingSite.GetFacilities().size(), 2u);
    ASSERT_TRUE(mode.GetItem()); // one credit left: another office to place
    // The placed office now belongs to the building site, so the one on offer has to be a separate
    // object.
    EXPECT_NE(mode.GetItem(), buildingSite.GetFacility(1));
    // On the first office's cells the next is refused.
    MoveTo(mode, 10, 10);
    EXPECT_EQ(mode.GetCursorImage(), "MouseFoundationsNo");
}

TEST_F(FacilityPlacement, AConnectionOnTheBorderKeepsFacingAwayFromIt) {
    mode.SetFacility(Facility::Electricity);
    MoveTo(mode, 0, 20);
    EXPECT_EQ(mode.GetItem()->GetOrientation(), 7);
    ASSERT_TRUE(mode.IsItemValid());
    mode.OnRightButtonDown();
    mode.OnRightButtonUp();
    // The border fixes the orientation, so the right click is without effect here, although the
    // same click turns the item further in.
    EXPECT_EQ(mode.GetItem()->GetOrientation(), 7);
    MoveTo(mode, 20, 20); // off the border: refused, and a right click turns it
    EXPECT_FALSE(mode.IsItemValid());
    mode.OnRightButtonDown();
    mode.OnRightButtonUp();
    EXPECT_EQ(mode.GetItem()->GetOrientation(), 3);
}

TEST_F(FacilityPlacement, TheBlockKeepsTheFacilityAndRefusesAnUnknownType) {
    mode.SetFacility(Facility::Electricity);
    MoveTo(mode, 0, 12);
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { mode.Serialize(s); });
    InputManagerModePlaceFacility loaded(&surface);
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    ASSERT_TRUE(loaded.GetItem());
    EXPECT_EQ(loaded.GetFacilityType(), Facility::Electricity);
    EXPECT_EQ(loaded.GetItem()->GetCentre(), mode.GetItem()->GetCentre());
    EXPECT_EQ(loaded.GetItem()->GetOrientation(), 7);
    EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { loaded.Serialize(s); }), bytes);
    // Refectory is a real facility constant, but this fixture's catalogue lacks it. The -1 becomes
    // the largest 32-bit value, which a check against an upper bound alone has to catch as well.
    for (uint32_t type : {uint32_t(Facility::Refectory), 14u, uint32_t(-1)}) {
        // The type follows the item flag (as placed in the base's block).
        Fakes::Bytes damaged = bytes;
        // The sum is 24, one byte past the item flag at 23.
        const size_t at = 4 + 1 + (4 + 2 + 4) + 4 + 4 + 1;
        // Makes sure that the four bytes to be replaced really are the type, stored low byte
        // first, before they are overwritten.
        ASSERT_EQ(Fakes::Bytes(damaged.begin() + at, damaged.begin() + at + 4), Fakes::Le32(Facility::Electricity));
        const Fakes::Bytes other = Fakes::Le32(type);
        std::copy(other.begin(), other.end(), damaged.begin() + at);
        // A new mode for each type, because a read that throws may leave its object partly filled.
        InputManagerModePlaceFacility refused(&surface);
        EXPECT_THROW(Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { refused.Serialize(s); }),
                     Tarnwick::Serializer::InvalidStream)
            << type;
    }
}

TEST_F(LandscapingPlacement, APlacedTreeGoesToTheSiteAndTheNextOneFollows) {
    ASSERT_TRUE(mode.GetItem()) << "the catalogue's first type without asking";
    // Compares addresses: the mode has to point at the factory's own entry, not at an equal copy.
    EXPECT_EQ(mode.GetLandscapingType(), &Tree());
    EXPECT_EQ(mode.GetPreviewLayer(), 0);
    EXPECT_TRUE(buildingSite->GetLandscapingCheckList().IsVisible());
    MoveTo(mode, 12, 12);
    const std::shared_ptr<IPlacable> placed = mode.GetItem();
    mode.OnLeftButtonDown();
    mode.OnLeftButtonUp();
    EXPECT_EQ(buildingSite->CountLandscaping(Tree()), 1);
    // The tree is looked up in layer 0, the same as the preview layer checked above.
    EXPECT_TRUE(scene().GetPartitionNode(GridPosition(12, 5, 12), 0).FindComponent(LegoKind::Tree_A));
    ASSERT_TRUE(mode.GetItem());
    EXPECT_NE(mode.GetItem(), placed);
    EXPECT_EQ(mode.GetItem()->GetCentre(), placed->GetCentre());
    mode.Leave();
    EXPECT_FALSE(buildingSite->GetLandscapingCheckList().IsVisible());
}

TEST_F(LandscapingPlacement, TheEraserToolSendsThePlayerToTracingTheType) {
    std::vector<std::pair<void*, int32_t>> seen;
    SectorFixtures::MessageRecorder posted({MSG_MODE_LANDSCAPING}, [&](const Tarnwick::Message& m) {
        // Only messages that carry an object are kept, so a size of 1 below also proves the
        // message's class.
        if (auto* o = dynamic_cast<const ObjectMessage*>(&m)) seen.emplace_back(o->GetObject(), o->GetFlag());
    });
    Tarnwick::Message tool1(MSG_TRACE_TOOL_1), tool6(MSG_TRACE_TOOL_6);
    Tarnwick::Messenger::GetInstance().Post(tool1);
    EXPECT_TRUE(seen.empty()) << "83 does nothing here";
    Tarnwick::Messenger::GetInstance().Post(tool6);
    ASSERT_EQ(seen.size(), 1u);
    // The message carries a plain void pointer, so the tree's address loses its const for the
    // comparison. The address is compared, not the content.
    EXPECT_EQ(seen[0], std::make_pair(const_cast<void*>(static_cast<const void*>(&Tree())), 1));
    EXPECT_FALSE(mode.GetItem()) << "the mode was left";
}

// Version 52 names the type; older blocks hold a whole type record, read and dropped.
TEST_F(LandscapingPlacement, TheBlockNamesItsTypeAndOlderOnesSkipTheirRecord) {
    MoveTo(mode, 7, 8);
    for (uint32_t version : {uint32_t(SaveVersion::Current), SaveVersion::LandscapingPlacementTypeRef - 1}) {
        const Fakes::Bytes bytes = WriteGame([&](GameSerializer& s) { mode.Serialize(s); }, version);
        InputManagerModePlaceLandscaping loaded(&surface);
        ReadGame(bytes, [&](GameSerializer& s) { loaded.Serialize(s); });
        ASSERT_TRUE(loaded.GetItem()) << version;
        EXPECT_EQ(loaded.GetItem()->GetCentre(), mode.GetItem()->GetCentre()) << version;
        // The old record is skipped and no type is resolved from it, so the pointer is null, while
        // the item and its centre are still restored.
        EXPECT_EQ(loaded.GetLandscapingType(), version >= SaveVersion::LandscapingPlacementTypeRef ? &Tree() : nullptr)
            << version;
    }
}
