// The rooms' sweeping, the last work of a floor, with the game engine in this
// test process, in a window of a private X server driven by xdotool. The dig
// and the cellar are done at once up to their sweeping (every other job
// completed); the sweepers' crew is sent down to the pit's floor; the player
// opens the building-site advisor, picks the storehouse among the shelters
// and puts it on free ground with a click, and runs the site at Turbo: the
// sweepers fetch the storehouse's wheelbarrows and sweep every room, and the
// cellar's work is over.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/FloorState.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/SpeedTable.h"
#include "Entities/ITool.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "UI/Advisors/AdvisorBuildingSite.h"
#include "UI/Advisors/AdvisorElementBuildingSiteFacility.h"
#include "UI/Interface/GameUI.h"

using namespace Build;
using BuildingConstruction::BuildingManager;
using BuildingConstruction::FloorState;

namespace {

constexpr const char* Sweeping = "sector_cleaning";

class SweepingWindowTest : public GameTests::InProcessLevelTest {
protected:
    SweepingWindowTest() : InProcessLevelTest("sweeping", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(HireDemoWorkers(1, {"mason", "decorator"}), 0);
    }

    // The sweeping jobs of the floor.
    std::vector<std::shared_ptr<Job>> Sweeps(int16_t floor) const {
        std::vector<std::shared_ptr<Job>> found;
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            if (job->GetMetaJob().name == Sweeping && job->GetFloor() == floor) found.push_back(job);
        return found;
    }
    // Every job but the sweeping completed at once, as long as one is left.
    void CompleteAllButTheSweeping() {
        TaskMaster& jobs = *game->GetTaskMaster();
        for (bool again = true; again;) {
            again = false;
            for (const auto& job : jobs.GetJobs())
                if (job->GetMetaJob().name != Sweeping) {
                    jobs.CompleteJob(job, SubTask::LiveMode);
                    again = true;
                    break;
                }
        }
        Frames(3);
    }
    // The dig confirmed and dug, the pit's floor traced whole as cellar and
    // validated as the sector mode's confirmation validates it, and its work
    // done up to the sweeping of its rooms.
    void BuildTheCellarUpToItsSweeping() {
        BuildingManager& building = BuildingManager::GetInstance();
        ASSERT_NO_FATAL_FAILURE(DigThePlot());
        const int16_t pit = building.GetLowestFloor();
        ASSERT_NO_FATAL_FAILURE(DesignTheFloor(pit, "Cellar"));
        ASSERT_NE(FindJob("Cellar", pit), nullptr);
        CompleteAllButTheSweeping();
        ASSERT_FALSE(Sweeps(pit).empty()) << "the cellar's rooms ask for no sweeping";
    }
    int SweepsLeft(int16_t floor) const {
        int left = 0;
        for (const auto& job : Sweeps(floor))
            for (const auto& schema : job->GetSchemas()) left += int(schema->GetTotalWork() - schema->GetDoneWork());
        return left;
    }
    // The workers at a sweep, and those holding a wheelbarrow.
    void Report(int frame, int16_t floor) const {
        HumanResource& people = *game->GetHumanResource();
        int sweeping = 0, barrows = 0;
        for (const auto& record : people.GetEmployed()) {
            Worker* worker = record->GetWorker();
            if (people.GetWorkerSubTask(worker)) ++sweeping;
            if (worker && worker->GetTool()) ++barrows;
        }
        std::printf("frame %d: %zu sweeping jobs, work left %d, %d at work, %d with a wheelbarrow\n", frame,
                    Sweeps(floor).size(), SweepsLeft(floor), sweeping, barrows);
    }
    // At Turbo, until every room is swept, or nothing was swept for a long
    // while; then the cellar's work is over and its sweepers keep their
    // wheelbarrows for the sweepings, the store its spare.
    void SweepTheCellar(int16_t pit, const char* shot) {
        int frame = 0, since = 0, left = SweepsLeft(pit);
        for (; frame < 2500 && !Sweeps(pit).empty() && since < 800; ++frame, ++since) {
            Frames(1);
            if (const int now = SweepsLeft(pit); now != left) left = now, since = 0;
            if (frame % 250 == 0) Report(frame, pit);
        }
        Report(frame, pit);
        EXPECT_TRUE(Sweeps(pit).empty()) << "the cellar's rooms are not all swept";
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            EXPECT_NE(job->GetFloor(), pit) << job->GetMetaJob().name << " is left on the cellar";
        const auto state = BuildingManager::GetInstance().GetFloorState(pit);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetWorkState(), FloorState::Finished);
        EXPECT_EQ(state->GetDoneWork(FloorState::InteriorFinishingsStep),
                  state->GetPlannedWork(FloorState::InteriorFinishingsStep));
        int pushing = 0;
        for (const auto& record : game->GetHumanResource()->GetEmployed())
            if (Worker* worker = record->GetWorker();
                worker && worker->GetTool() && worker->GetTool()->GetModelName() == "Wheelbarrow")
                ++pushing;
        EXPECT_GT(pushing, 0) << "no sweeper fetched a wheelbarrow";
        EXPECT_FALSE(game->GetBuildingSite()->GetFreeTools().empty());
        Shot(shot);
    }
};

} // namespace

TEST_F(SweepingWindowTest, AStorehousePlacedOnceTheCellarIsUpHasItsRoomsSweptWithItsWheelbarrows) {
    ASSERT_NO_FATAL_FAILURE(BuildTheCellarUpToItsSweeping());
    const int16_t pit = BuildingManager::GetInstance().GetLowestFloor();
    ASSERT_NO_FATAL_FAILURE(PutTheSweepersOn(1, pit));
    // Without a storehouse the sweepers wait.
    Turbo();
    const int before = SweepsLeft(pit);
    ASSERT_GT(before, 0);
    Frames(200);
    EXPECT_EQ(SweepsLeft(pit), before) << "swept without a wheelbarrow";
    ASSERT_NO_FATAL_FAILURE(PlaceTheStorehouse());
    SweepTheCellar(pit, "swept");
}

TEST_F(SweepingWindowTest, AStorehousePlacedFirstHasTheCellarsRoomsSweptOnceItsInteriorIsDone) {
    ASSERT_NO_FATAL_FAILURE(PlaceTheStorehouse());
    ASSERT_NO_FATAL_FAILURE(BuildTheCellarUpToItsSweeping());
    const int16_t pit = BuildingManager::GetInstance().GetLowestFloor();
    ASSERT_NO_FATAL_FAILURE(PutTheSweepersOn(1, pit));
    Turbo();
    SweepTheCellar(pit, "swept-first");
}
