// Finished work on the demo level with the game engine in this test process,
// in a window of a private X server: an office traced and validated gives its
// jobs; a preview of the slab draws on the Blueprint layer alone; the jobs
// completed at once put the slab and the floor's finish on the Building layer,
// where the picture shows them over the office, and a quick save and a quick
// load keep them.
#include <gtest/gtest.h>
#include <OGRE/OgreFrameListener.h>
#include <OGRE/OgreDataStream.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreRenderWindow.h>
#include <boost/signals2/connection.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "InProcessLevelTest.h"
#include "Graphics/Engine.h"
#include "MessageBox.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "PathFinding/PathFinder.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

class LevelEffectsTest : public GameTests::InProcessLevelTest {
protected:
    LevelEffectsTest() : InProcessLevelTest("effects") {}

    static Lego* Node(int16_t x, int16_t floor, int16_t z, int32_t layer) {
        return GameScene::GetInstance().FindPartitionNode(GridPosition(x, floor, z), layer);
    }
    // How many cells of the rectangle hold the piece on the floor and layer.
    static int Holding(const Rectangle& r, int16_t floor, int32_t layer, LegoComponentType type) {
        int count = 0;
        for (int16_t x = r.x0; x < r.x1; ++x)
            for (int16_t z = r.z0; z < r.z1; ++z) {
                const Lego* node = Node(x, floor, z, layer);
                count += node && node->HasComponent(type, LegoDirections::Unspecified) ? 1 : 0;
            }
        return count;
    }
    // The path finder's sectors and portals, as a count of each.
    static std::pair<size_t, size_t> PathGraph() {
        auto& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
        return {finder.GetSectors().size(), finder.GetPortals().size()};
    }
    // The window's picture, as the screenshot key writes it.
    Ogre::Image Picture(const std::string& name) {
        const std::string file = (folder / (name + ".png")).string();
        Engine().SaveScreenshot(file);
        std::ifstream in(file, std::ios::binary);
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&in, false));
        Ogre::Image image;
        image.load(stream, "png");
        return image;
    }
    // The pixels of the screen box of the rectangle's corners on the floor that differ between two pictures.
    static int DifferingPixelsOver(const Ogre::Image& a, const Ogre::Image& b, const Rectangle& r, int16_t floor) {
        auto camera = GameScene::GetInstance().GetCamera();
        float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
        for (int16_t x : {r.x0, r.x1})
            for (int16_t z : {r.z0, r.z1}) {
                const auto p = GameScene::GetInstance().BlockCornerToWorld(GridPosition(x, floor, z));
                const auto [u, v] = Engine().WorldToScreen(Tarnwick::Graphics::Point3(p.x, p.y, p.z), camera.get());
                x0 = std::min(x0, u), x1 = std::max(x1, u), y0 = std::min(y0, v), y1 = std::max(y1, v);
            }
        const auto w = a.getWidth(), h = a.getHeight();
        int differing = 0;
        for (uint32_t y = uint32_t(std::clamp(y0, 0.f, 1.f) * h); y < uint32_t(std::clamp(y1, 0.f, 1.f) * h); ++y)
            for (uint32_t x = uint32_t(std::clamp(x0, 0.f, 1.f) * w); x < uint32_t(std::clamp(x1, 0.f, 1.f) * w); ++x) {
                const Ogre::ColourValue ca = a.getColourAt(x, y, 0), cb = b.getColourAt(x, y, 0);
                if (std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b) > 0.1f) ++differing;
            }
        return differing;
    }

};

} // namespace

TEST_F(LevelEffectsTest, AnOfficesFinishedWorkShowsOnTheBuildingLayerAndAPreviewOnTheBlueprintLayer) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    using BuildingConstruction::BuildingManager;
    BuildingManager& building = BuildingManager::GetInstance();
    const int16_t ground = building.GetLowestFloor();
    Rectangle office;
    ASSERT_NO_FATAL_FAILURE(TraceTheOffice(office));
    Frames(3);
    ASSERT_FALSE(game->GetTaskMaster()->GetJobs().empty());
    const std::shared_ptr<Job> job = game->GetTaskMaster()->GetJobs().front();
    ASSERT_EQ(job->GetMetaJob().name, "Office");
    const int16_t above = int16_t(ground + 1);
    const int cells = office.GetWidth() * office.GetDepth();

    // The slab's preview: on the Blueprint layer only, the walkable space as it was.
    const auto graph = PathGraph();
    // The rule's first schema puts up the scaffold; the slab comes in a later one.
    std::shared_ptr<Task> slab;
    for (const auto& schema : job->GetSchemas())
        for (const auto& task : schema->GetTasks())
            if (!slab && task->GetMetaTask().name == "slab") slab = task;
    ASSERT_TRUE(slab);
    for (const Task::Group& group : slab->GetGroups())
        for (const auto& subTask : group.subTasks) subTask->Complete(RoomLayer::Blueprint);
    Frames(2);
    EXPECT_EQ(Holding(office, above, RoomLayer::Blueprint, LegoKind::Ceiling_Beam_Preview), cells);
    EXPECT_EQ(Holding(office, above, RoomLayer::Building, LegoKind::Ceiling_Beam), 0);
    EXPECT_EQ(PathGraph(), graph);
    // The preview is taken away again, as the player's plan would be.
    for (int16_t x = office.x0; x < office.x1; ++x)
        for (int16_t z = office.z0; z < office.z1; ++z)
            Node(x, above, z, RoomLayer::Blueprint)
                ->RemoveComponent(LegoKind::Ceiling_Beam_Preview, LegoDirections::Unspecified);

    // The view of the floor above the office before and after the work.
    GameScene::GetInstance().GetCamera()->SetCurrentFloor(above);
    Frames(5);
    Ogre::Image before = Picture("before");
    job->ForceComplete(SubTask::LiveMode);
    Frames(5);
    Ogre::Image after = Picture("after");
    EXPECT_EQ(Holding(office, above, RoomLayer::Building, LegoKind::Ceiling_Beam), cells);
    // The floor's finish, on the pit's floor as on the ground, carries the office's sheathing.
    const Lego* floor = Node(office.x0, ground, office.z0, RoomLayer::Building);
    ASSERT_TRUE(floor && floor->HasComponent(LegoKind::Floor02, LegoDirections::Unspecified));
    EXPECT_FALSE(floor->GetComponent(LegoKind::Floor02, LegoDirections::Unspecified)
                     ->GetFaceMaterialName(ILegoComponent::FaceWhole)
                     .empty());
    EXPECT_NE(PathGraph(), graph);
    const int differing = DifferingPixelsOver(before, after, office, above);
    EXPECT_GT(differing, 200) << "the slab does not show over the office";
    if (const char* keep = std::getenv("TERVANE_SCREENSHOT_DIR"))
        for (const char* shot : {"before", "after"})
            fs::copy_file(folder / (std::string(shot) + ".png"),
                          fs::path(keep) / ("effects-" + std::string(shot) + ".png"),
                          fs::copy_options::overwrite_existing);

    // The cells come back with a quick load.
    ASSERT_TRUE(game->QuickSave(1));
    ASSERT_TRUE(game->QuickLoad(1));
    Frames(3);
    EXPECT_EQ(Holding(office, above, RoomLayer::Building, LegoKind::Ceiling_Beam), cells);
}
