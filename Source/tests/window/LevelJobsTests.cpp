// The demo level's construction work with the game engine in this test
// process, in a window of a private X server: an office traced on the ground
// floor and validated as the sector mode will do it gives the task master the
// jobs of its type's rule and of the finish rules it names; a quick save and
// a quick load keep the same job trees. A new level hires nobody; once the
// site's connections and huts stand, the demo's workers dropped on crew 1 in
// the organisation window are hired and paid.
#include <gtest/gtest.h>
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "InProcessLevelTest.h"
#include "Graphics/Engine.h"
#include "MessageBox.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "StaticLayout.h"
#include "UI/Interface/GameUI.h"
#include "UI/Items/IItem.h"
#include "UI/Organization/OrganizationWindow.h"
#include "TestFiles.h"
#include "Tools/Stream.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

class LevelJobsTest : public GameTests::InProcessLevelTest {
protected:
    LevelJobsTest() : InProcessLevelTest("jobs") {}

    // The task master's block as a save holds it.
    TestFiles::Bytes JobBytes() {
        const std::string file = (folder / "jobs.sav").string();
        {
            GameSerializer s;
            uint32_t version = 99;
            s.Open(file, Tarnwick::Stream::WriteMode, version);
            game->GetTaskMaster()->Serialize(s);
            s.Close();
        }
        return TestFiles::ReadBytes(file);
    }
    std::vector<std::string> JobRules() const {
        std::vector<std::string> names;
        for (const auto& job : game->GetTaskMaster()->GetJobs()) names.push_back(job->GetMetaJob().name);
        return names;
    }
};

} // namespace

TEST_F(LevelJobsTest, AnOfficeTracedAndValidatedOnTheDemoLevelGivesItsJobsAndAQuickLoadKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    using BuildingConstruction::BuildingManager;
    BuildingManager& building = BuildingManager::GetInstance();
    const int16_t ground = building.GetLowestFloor();
    Rectangle office;
    ASSERT_NO_FATAL_FAILURE(TraceTheOffice(office));
    Frames(3);

    // The pit's floor is no ground floor: it is not backfilled.
    ASSERT_EQ(JobRules(), (std::vector<std::string>{"Office", "sector_cleaning"}));
    const Job& job = *game->GetTaskMaster()->GetJobs().front();
    EXPECT_EQ(job.GetFloor(), ground);
    EXPECT_EQ(job.GetZone1(), Job::Rectangles{office});
    ASSERT_FALSE(job.GetSchemas().empty());
    std::map<std::string, size_t> tiles;
    for (const auto& schema : job.GetSchemas())
        for (const auto& task : schema->GetTasks()) tiles[task->GetMetaTask().name] = task->GetTiles().size();
    // The slab's 2 x 2 patches; piers at the office's corners, beams along its four walls.
    EXPECT_EQ(tiles["slab"], 6u);
    EXPECT_EQ(tiles["piers"], 4u);
    EXPECT_EQ(tiles["between_beams"], 4u);
    EXPECT_EQ(building.GetPiers(ground).size(), 4u);
    const TestFiles::Bytes before = JobBytes();

    ASSERT_TRUE(game->QuickSave(1));
    // The level goes on with other work; the load brings the saved jobs back.
    game->GetTaskMaster()->Reset();
    ASSERT_TRUE(game->QuickLoad(1));
    Frames(3);
    EXPECT_EQ(JobRules(), (std::vector<std::string>{"Office", "sector_cleaning"}));
    // The office of the building read back.
    EXPECT_EQ(game->GetTaskMaster()->GetJobs().front()->GetSectorUnion(),
              Job::Sectors{BuildingManager::GetInstance().GetSectorGrid(ground)->GetSectorByIndex(0)});
    EXPECT_EQ(JobBytes(), before);
}

// After every other payer: what a collection charged.
struct CollectionProbe : Tarnwick::IReceiver {
    CollectionProbe() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~CollectionProbe() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_COLLECT_EXPENSES; }
    float GetPriority(unsigned) const override { return -1000.0f; }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (auto* collection = dynamic_cast<const ExpenseMessage*>(&message))
            staff = collection->GetExpenses().GetRow(0);
    }
    ExpenseTable::Row staff;
};

TEST_F(LevelJobsTest, WorkersDroppedOnCrewOneAreHiredAndPaidWithTheAdvisorsAtEachCollection) {
    CrewManagement& crews = *game->GetCrewManagement();
    ASSERT_EQ(crews.GetCrewCount(), 5);
    for (uint8_t id = 0; id < 5; ++id) EXPECT_NE(crews.FindCrew(id), nullptr) << int(id);
    EXPECT_TRUE(game->GetHumanResource()->GetEmployed().empty()) << "a new level hires nobody";
    ASSERT_NO_FATAL_FAILURE(InstallTheHiresFacilities());
    OrganizationWindow* window = game->GetGameUI()->GetOrganizationWindow();
    ASSERT_NE(window, nullptr);
    IOrganizationColumn* cvs = window->FindColumn(ColumnKind::CV);
    IOrganizationColumn* crew1 = window->FindColumn(ColumnKind::Crew, 1);
    ASSERT_NE(cvs, nullptr);
    ASSERT_NE(crew1, nullptr);
    ASSERT_EQ(cvs->GetItems().size(), 16u);
    // Each CV as a drag hands it over: the column's items change under the loop.
    const std::list<IItem*> offered = cvs->GetItems();
    for (IItem* item : offered) crew1->Drop(*IOrganizationColumn::LayoutOf(*item));
    EXPECT_TRUE(cvs->GetItems().empty());
    EXPECT_EQ(crew1->GetItems().size(), 16u);
    EXPECT_EQ(crews.GetCrew(1).GetMembers().size(), 16u);
    EXPECT_TRUE(crews.GetCrew(0).GetMembers().empty());
    // The first salaries, each prorated to the week's working days left.
    const HumanResource& workers = *game->GetHumanResource();
    int64_t paid = 0, salaries = 0;
    for (const auto& record : workers.GetEmployed()) {
        const uint32_t salary = uint32_t(record->GetCharacteristic(WorkerInfo::CurrentSalary));
        salaries += salary;
        paid += PaymentMessage::ProrateAmount(salary, GameTime(Budget::GetInstance().GetLastTime()));
    }
    EXPECT_EQ(salaries, 3760);
    const auto budget = int64_t(ProjectManager::GetInstance().RequireCurrentProject().GetBudget());
    EXPECT_EQ(Budget::GetInstance().GetMoney(), budget - paid);

    CollectionProbe probe;
    game->SetGameSpeed(4);
    for (int frame = 0; frame < 3000 && probe.staff.empty(); ++frame) Frames(1);
    ASSERT_FALSE(probe.staff.empty()) << "no collection at Turbo speed";
    int64_t total = 0;
    for (int32_t cell : probe.staff) total += cell;
    EXPECT_EQ(total, salaries + 6 * 150) << "the workers and the six default advisors";
    EXPECT_EQ(probe.staff.at(1), 180 + 240 + 300 + 150) << "the three mason_general and the vehicles advisor";
}
