// Hanging a hoist or a discharge spout against the building (mode 7): where
// the one-cell preview is valid, where the machine then stands, and the mode's
// saved block.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/ISiteScene.h"
#include "Construction/Placeables/IPlacable.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Input/InputManagerModePlaceHanging.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteScene.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Scene/ActorHoister.h"
#include "Entities/Scene/DischargeSpout.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "InputTestSupport.h"
#include "TestFiles.h"
#include "Tools/Stream.h"

using namespace Build;
using namespace InputTests;
using BuildingConstruction::BuildingManager;

namespace {

// Fixture for the placement mode on a small grid. The constructor installs the scene and an actor
// maker, and hands the mode a callback for the building site. Tests then mark cells with Tag, put
// the preview in place with Enter and ask the mode whether it may hang there. Both installed
// pointers lead to members of this object, so they must be taken back before it dies.
struct HangingPlacement : SiteFixture {
    HangingPlacement() {
        ISiteScene::Install(&site);
        BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(RectZone());
        previous = ActorExFactory::GetMaker();
        ActorExFactory::Install(&maker);
        mode.SetBuildingSite([this] { return &buildingSite; });
        ground = scene().GetGroundFloor();
    }
    ~HangingPlacement() override {
        // The mode is left while the site, the maker and the scene are still installed. The site
        // lets go of its actors before the engine unregisters them all, and the scene is
        // uninstalled last.
        mode.Leave();
        buildingSite.ReleaseActors();
        GraphicsHeadless::Engine().UnregisterAllActors();
        ActorExFactory::Install(previous);
        BuildingManager::DeleteInstance();
        ISiteScene::Install(nullptr);
    }
    // The settled tag of the building lego at the block.
    void Tag(int x, int floor, int z, int32_t tag) {
        // Only the building layer of the cell is written. Each call is also recorded, so that
        // Untag can undo it.
        scene()
            .GetPartitionNode(GridPosition(int16_t(x), int16_t(floor), int16_t(z)), RoomLayer::Building)
            .SetSettledTag(tag);
        tagged.push_back({x, floor, z});
    }
    void Untag() {
        // Tag appends to the list, so looping over the member itself would invalidate the
        // iterators. The blocks are moved out first, and the zero entries added meanwhile are
        // dropped by the final clear.
        const std::vector<Block> blocks = std::move(tagged);
        for (const auto& [x, floor, z] : blocks) Tag(x, floor, z, 0);
        tagged.clear();
    }
    // The mode entered for the type with its preview on the cell (x, ground, 10).
    void Enter(const std::string& type, int16_t x = 10) {
        // Type and floor come first: GetItem() is dereferenced unchecked, so the preview has to
        // exist by the last step.
        mode.SetHangingType(type);
        mode.SetFloor(ground);
        mode.GetItem()->SetPositionRaw(GridPosition(x, ground, 10));
    }

    struct Block {
        int x, floor, z;
    };
    std::vector<Block> tagged;
    GameSiteScene site;
    SceneActorMaker maker;
    ActorExFactory::IMaker* previous = nullptr;
    BuildingSite buildingSite;
    InputManagerModePlaceHanging mode{&surface};
    int16_t ground = 0;
};

} // namespace

// Each case marks cells around the preview at (10, ground, 10), asks the mode, and clears the
// marks so that the next case starts from an empty grid. Tag 23 is the scaffold and 24 the facade.
TEST_F(HangingPlacement, APreviewHangsBesideAScaffoldOrAFacadeOverGround) {
    struct Tagged {
        // For example {0, 0, 1, 23} marks the cell (10, ground, 11).
        int dx, dfloor, dz; // from the preview's cell
        int32_t tag;
    };
    struct Case {
        const char* what;
        std::vector<Tagged> tags;
        bool valid;
        // An offset from the preview's cell, not a cell of the grid; not looked at when the case
        // is invalid.
        GridPoint anchor;
    };
    // With both sides marked, (1, 0) wins although (-1, 0) is listed first, so the mode's own
    // order of trying decides. Below the preview only the next cell counts: tag 7 there refuses
    // the place, while tag 1 there allows it even with a 7 one floor deeper.
    const Case cases[] = {
        {"a scaffold at (0, +1)", {{0, 0, 1, 23}}, true, GridPoint(0, 1)},
        {"a facade at (-1, 0), the last tried", {{-1, 0, 0, 24}}, true, GridPoint(-1, 0)},
        {"the first of two in turn", {{-1, 0, 0, 24}, {1, 0, 0, 23}}, true, GridPoint(1, 0)},
        {"a building cell of another kind", {{0, 0, 1, 5}}, false, GridPoint()},
        {"nothing beside", {}, false, GridPoint()},
        {"over a building cell that is not ground", {{0, 0, 1, 23}, {0, -1, 0, 7}}, false, GridPoint()},
        {"over ground, whatever lies deeper", {{0, 0, 1, 23}, {0, -1, 0, 1}, {0, -2, 0, 7}}, true, GridPoint(0, 1)},
    };
    Enter(InputManagerModePlaceHanging::HoisterType);
    for (const Case& c : cases) {
        for (const Tagged& t : c.tags) Tag(10 + t.dx, ground + t.dfloor, 10 + t.dz, t.tag);
        EXPECT_EQ(mode.IsItemValid(), c.valid) << c.what;
        EXPECT_EQ(mode.GetItem()->IsPlacementValid(), c.valid) << c.what << ": the preview asks the mode";
        GridPoint anchor;
        if (c.valid) {
            ASSERT_TRUE(mode.FindAnchor(mode.GetItem()->GetCentre(), anchor)) << c.what;
            EXPECT_EQ(anchor, c.anchor) << c.what;
        }
        Untag();
    }
}

// A kept cell blocks an anchor only when both floor and cell match. The anchor here is (10, 11) on
// the ground floor; the same cell one floor up and the unmarked neighbour (9, 10) change nothing.
TEST_F(HangingPlacement, AnAnchorKeptForAFittingOfTheBuildingCarriesNoMachine) {
    Enter(InputManagerModePlaceHanging::HoisterType);
    Tag(10, ground, 11, 23);
    ASSERT_TRUE(mode.IsItemValid());
    // Kept on another floor, or another cell of this one: no matter.
    BuildingManager& manager = BuildingManager::GetInstance();
    manager.AddPlacementCell(int16_t(ground + 1), GridPoint(10, 11));
    manager.AddPlacementCell(ground, GridPoint(9, 10));
    EXPECT_TRUE(mode.IsItemValid());
    manager.AddPlacementCell(ground, GridPoint(10, 11));
    EXPECT_FALSE(mode.IsItemValid()) << "its only scaffold neighbour is kept";
    Untag();
}

// Three types are placed one after the other in columns at x = 10, 15 and 20, far enough apart not
// to disturb each other. The unknown type shows that placing it makes no machine, yet still gives
// a new preview.
TEST_F(HangingPlacement, APlacedMachineStandsAtTheTopOfItsColumnAndHoldsItsAnchor) {
    struct Case {
        const char* type;
        int16_t x; // of the preview's cell and of its column north of it
        // How many machines this case adds, 0 or 1 of each; the running totals below are compared
        // with the site's lists.
        size_t hoists, spouts;
    };
    const Case cases[] = {{InputManagerModePlaceHanging::HoisterType, 10, 1, 0},
                          {InputManagerModePlaceHanging::DischargeType, 15, 0, 1},
                          {"HangingTypeNone", 20, 0, 0}};
    size_t hoists = 0, spouts = 0;
    for (const Case& c : cases) {
        // A scaffold three floors high north of the preview; above it, a cell of another kind.
        for (int floor = ground; floor < ground + 3; ++floor) Tag(c.x, floor, 11, 23);
        // This ends the column, so its top is ground + 2 and not ground + 3.
        Tag(c.x, ground + 3, 11, 5);
        Enter(c.type, c.x);
        ASSERT_TRUE(mode.IsItemValid()) << c.type;
        // Kept only to compare addresses; it must not be dereferenced once PlaceItem has replaced
        // the preview.
        const IPlacable* placed = mode.GetItem().get();
        mode.PlaceItem(*mode.GetItem());
        hoists += c.hoists;
        spouts += c.spouts;
        ASSERT_EQ(buildingSite.GetHoists().size(), hoists) << c.type;
        ASSERT_EQ(buildingSite.GetDischargeSpouts().size(), spouts) << c.type;
        EXPECT_NE(mode.GetItem().get(), placed) << c.type << ": a new preview is ready";
        EXPECT_EQ(mode.GetItem()->GetCentre(), GridPosition(c.x, ground, 10)) << c.type;
        // Once a machine stands in the anchor, nothing more hangs there.
        EXPECT_EQ(mode.IsItemValid(), c.hoists + c.spouts == 0) << c.type;
        // The machine occupies the column of its anchor, (x, 11), and not the cell where the
        // preview was.
        EXPECT_EQ(buildingSite.IsVerticalHandlerAt(GridPoint(c.x, 11)), c.hoists + c.spouts == 1) << c.type;
        EXPECT_FALSE(buildingSite.IsVerticalHandlerAt(GridPoint(c.x, 10))) << c.type;
    }
    // The hoist was the first case, so it is entry 0 and belongs to the column at x = 10.
    const GameScene::Point top = scene().GetBlockCentre(GridPosition(10, int16_t(ground + 2), 11), false);
    auto* hoist = dynamic_cast<ActorHoister*>(buildingSite.GetHoists()[0]);
    ASSERT_NE(hoist, nullptr);
    EXPECT_NEAR(hoist->GetPosition().x, top.x, 0.01);
    EXPECT_NEAR(hoist->GetPosition().y, top.y, 0.01);
    EXPECT_NEAR(hoist->GetPosition().z, top.z, 0.01);
    // From z = 11 towards the preview at z = 10 is the direction -1.
    EXPECT_NEAR(hoist->GetHeading().z, -1, 0.01) << "facing the preview's cell";
    auto* spout = dynamic_cast<DischargeSpout*>(buildingSite.GetDischargeSpouts()[0]);
    ASSERT_NE(spout, nullptr);
    // In the column of three floors the spout's top is ground + 2 and its own floor is one below,
    // with a single segment.
    EXPECT_EQ(spout->GetTopFloor(), ground + 2);
    EXPECT_EQ(spout->GetFloor(), ground + 1);
    EXPECT_EQ(spout->GetSegments().size(), 1u);
    EXPECT_NEAR(spout->GetPosition().x, scene().GetBlockCentre(GridPosition(15, ground, 11), false).x, 0.01);
    Untag();
    // The site's save refers to the machines, actors of the game.
    TestFiles::TempDir dir;
    // Copies, since reading goes into the same site. The comparison at the end is by pointer:
    // loading must find the very same actors again, not make new ones.
    const std::vector<Tarnwick::BaseActor*> hung = buildingSite.GetHoists(), chutes = buildingSite.GetDischargeSpouts();
    {
        GameSerializer s;
        uint32_t version = SaveVersion::Current;
        s.Open(dir.File("site.sav"), Tarnwick::Stream::WriteMode, version);
        buildingSite.Serialize(s);
        s.Close();
    }
    {
        GameSerializer s;
        uint32_t version = 0;
        s.Open(dir.File("site.sav"), Tarnwick::Stream::ReadMode, version);
        buildingSite.Serialize(s);
        s.Close();
    }
    EXPECT_EQ(buildingSite.GetHoists(), hung);
    EXPECT_EQ(buildingSite.GetDischargeSpouts(), chutes);
}

TEST_F(HangingPlacement, TheModesBlockBringsBackAPreviewThatAsksTheMode) {
    Tag(10, ground, 11, 24);
    Enter(InputManagerModePlaceHanging::DischargeType);
    TestFiles::TempDir dir;
    const std::string file = dir.File("hanging.sav");
    {
        GameSerializer s;
        uint32_t version = SaveVersion::Current;
        s.Open(file, Tarnwick::Stream::WriteMode, version);
        mode.Serialize(s);
        s.Close();
    }
    // A second mode gets only the surface and the site. Type, floor and preview are not set here,
    // so they have to come from the file.
    InputManagerModePlaceHanging loaded(&surface);
    loaded.SetBuildingSite([this] { return &buildingSite; });
    {
        GameSerializer s;
        uint32_t version = 0;
        s.Open(file, Tarnwick::Stream::ReadMode, version);
        loaded.Serialize(s);
        s.Close();
    }
    ASSERT_TRUE(loaded.GetItem());
    EXPECT_EQ(loaded.GetItem()->GetCentre(), GridPosition(10, ground, 10));
    EXPECT_TRUE(loaded.GetItem()->IsPlacementValid());
    Untag();
    // The same preview turns invalid once the facade is gone, so its answer is worked out on
    // asking and not kept from the save.
    EXPECT_FALSE(loaded.GetItem()->IsPlacementValid());
    // The fixture's destructor leaves only its own mode, so this local one is left here, while the
    // site still stands.
    loaded.Leave();
}
