// The player's first work on the demo-sized site, on the game's own scene and
// lego cells: the footprint traced in the scouring mode with its slope bands,
// the two external linkings laid in the linking mode, and the validation
// that settles the marks and asks for the digging jobs, or marks the ring of
// wells when the dig reaches the ground water.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "model/LogisticsTestSupport.h"
#include "model/SectorFixtures.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/ExternalLinking.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Input/InputManagerModePlaceLinking.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameSiteScene.h"
#include "InputTestSupport.h"
#include "SaveBytes.h"
#include "TracePreviews.h"

using namespace Build;
using namespace InputTests;
using BuildingConstruction::BuildingManager;
namespace Fakes = Tarnwick::Fakes;

namespace {

// The site's 40 x 40 cells, ground floor 5, its edge the connection zone.
struct ExcavationFlow : SiteFixture {
    ExcavationFlow() {
        namespace fs = std::filesystem;
        fs::create_directories("Configuration/Construction");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Construction/SectorBlueprint.xml",
                      "Configuration/Construction/SectorBlueprint.xml", fs::copy_options::overwrite_existing);
        scene().AddConnectionZone(GameScene::Point(-200, 0, -200), GameScene::Point(200, 0, 200));
        ISiteScene::Install(&site);
        BuildingManager::GetInstance().InitializeFloors();
        scouring.SetFloor(5);
    }
    ~ExcavationFlow() override {
        BuildingManager::DeleteInstance();
        ISiteScene::Install(nullptr);
    }
    ExcavationArea& Excavation() { return *BuildingManager::GetInstance().GetExcavationArea(); }
    void PointAt(int x, int z) { LookDownAt(CellCentreX(x), CellCentreZ(z)); }
    void Trace(int x0, int z0, int x1, int z1) {
        PointAt(x0, z0);
        scouring.OnLeftButtonDown();
        PointAt(x1, z1);
        scouring.OnLeftDrag(Middle, {});
        scouring.OnLeftButtonUp();
    }
    // The linking mode's pointer over the cell, then a click.
    void Lay(int32_t type, int x, int z) {
        linking.SetLinking(type, 3);
        PointAt(x, z);
        linking.OnMouseMove(Middle, {});
        linking.OnLeftClick();
    }
    int32_t Tag(int x, int z) {
        Build::Lego* lego = scene().FindPartitionNode(GridPosition(int16_t(x), 5, int16_t(z)), 0);
        return lego ? lego->GetCurrentTag() : 0;
    }
    // Traces [10, 20) x [10, 20), talus 2 deep, and lays a linking north and one south.
    void Prepare() {
        scouring.SetScouring("talus", 2, 0);
        Trace(10, 10, 19, 19);
        linking.SetFloor(5);
        Lay(0, 15, 3);
        Lay(1, 15, 35);
    }

    const IInputManager::MousePosition Middle{512, 384};
    LogisticsTest::LevelLogistics logistics;
    GameSiteScene site;
    SectorFixtures::CurrentProject project;
    RecordingPreviews previews;
    InputManagerModeScouring scouring{&surface, &previews};
    InputManagerModePlaceLinking linking{&surface};
};

} // namespace

TEST_F(ExcavationFlow, TheTracedFootprintShowsBothBandsAndTheLinkingsCompleteTheList) {
    Prepare();
    EXPECT_EQ(Excavation().GetFootprint().GetArea(), 100);
    EXPECT_EQ(Tag(9, 12), ExcavationArea::InnerBandTag);
    EXPECT_EQ(Tag(7, 12), ExcavationArea::OuterBandTag);
    EXPECT_EQ(Tag(5, 12), 0);
    ASSERT_EQ(BuildingManager::GetInstance().GetExternalLinkings().size(), 2u);
    const auto north = BuildingManager::GetInstance().GetExternalLinkingAt(0);
    EXPECT_EQ(north->GetFootprint(), Rectangle(14, 0, 17, 10));
    EXPECT_EQ(BuildingManager::GetInstance().GetExternalLinkingAt(1)->GetFootprint(), Rectangle(14, 20, 17, 40));
    EXPECT_TRUE(Excavation().HasExternalLinking(0) && Excavation().HasExternalLinking(1));
    // The trench marks cross the bands.
    EXPECT_EQ(Tag(15, 7), ExternalLinking::TrenchTag);
    EXPECT_TRUE(Excavation().GetCheckList().IsVisible());
    EXPECT_TRUE(Excavation().GetCheckList().Update());
    // A third linking of a type the excavation holds does not move.
    linking.SetLinking(0, 3);
    PointAt(25, 3);
    linking.OnMouseMove(Middle, {});
    EXPECT_EQ(linking.GetCursorImage(), InputManagerPlaceFixedSizeItem::InvalidCursor);
    linking.Leave();
    EXPECT_FALSE(Excavation().GetCheckList().IsVisible());
}

TEST_F(ExcavationFlow, ValidatingSettlesTheMarksAndAsksForTheJobsOrTheWells) {
    for (bool groundWater : {false, true}) {
        SCOPED_TRACE(groundWater ? "ground water at 2 floors" : "no ground water");
        BuildingManager::DeleteInstance();
        BuildingManager::GetInstance().InitializeFloors();
        scene().SetGroundWaterDepth(groundWater ? 2 : 100);
        Prepare();
        SectorFixtures::MessageRecorder jobs({MSG_GENERATE_EXCAVATION_JOBS});
        scouring.Confirm();
        BuildingManager& manager = BuildingManager::GetInstance();
        EXPECT_TRUE(Excavation().IsValidated());
        EXPECT_TRUE(manager.IsMilestoneReached(0));
        EXPECT_NE(manager.FindSectorGrid(manager.GetLowestFloor()), nullptr);
        Build::Lego* band = scene().FindPartitionNode(GridPosition(9, 5, 12), 0);
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->IsSettled());
        EXPECT_EQ(band->GetSettledTag(), ExcavationArea::InnerBandTag);
        EXPECT_EQ(jobs.ids.size(), groundWater ? 0u : 1u);
        EXPECT_EQ(Tag(6, 12) == ExcavationArea::WellTag, groundWater);
        EXPECT_EQ(Excavation().GetWellsRing().IsEmpty(), !groundWater);
    }
}

// The linking mode's block keeps its linking's type, width and centre.
TEST_F(ExcavationFlow, TheLinkingModesBlockRoundTrips) {
    linking.SetFloor(5);
    linking.SetLinking(1, 4);
    linking.GetItem()->SetPositionRaw(GridPosition(15, 5, 6));
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { linking.Serialize(s); });
    InputManagerModePlaceLinking loaded(&surface);
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    ASSERT_NE(loaded.GetLinking(), nullptr);
    EXPECT_EQ(loaded.GetLinking()->GetType(), 1);
    EXPECT_EQ(loaded.GetLinking()->GetWidth(), 4);
    EXPECT_EQ(loaded.GetItem()->GetCentre(), GridPosition(15, 5, 6));
    EXPECT_EQ(Fakes::Write([&](Tarnwick::Serializer& s) { loaded.Serialize(s); }), bytes);
    // A type that is no network is refused.
    Fakes::Bytes bad = bytes;
    const Fakes::Bytes mark = Fakes::Hash("InputManagerPlaceFixedSizeItem");
    auto at = std::search(bad.begin(), bad.end(), mark.begin(), mark.end());
    ASSERT_NE(at, bad.end());
    // The mark, the preview layer, the item flag, then the type.
    at[4 + 4 + 1] = 7;
    InputManagerModePlaceLinking refused(&surface);
    EXPECT_THROW(Fakes::Read(bad, [&](Tarnwick::Serializer& s) { refused.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}
