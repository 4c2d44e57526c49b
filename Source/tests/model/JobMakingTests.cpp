// The architect turns job requests into jobs of the demo's rules: sector and
// zone jobs with their schemas and tasks, the excavation's pair of rules, the
// finish rules of a floor, the linkings' jobs, and requests it cannot serve.
#include <gtest/gtest.h>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>
#include "Construction/Building/ConnectionInfo.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSchema.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/ExcavationJobMessage.h"
#include "Core/Messages/SectorJobMessage.h"
#include "JobFixture.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "model/SectorFixtures.h"

using namespace Build;
using JobFixture::Ground;
using JobFixture::Level;
using SectorFixtures::MessageRecorder;

namespace {

std::vector<std::string> SchemaNames(const Job& job) {
    std::vector<std::string> names;
    for (const auto& schema : job.GetSchemas()) names.push_back(schema->GetMetaSchema().name);
    return names;
}

const Task& TaskNamed(const Job& job, const std::string& name) {
    for (const auto& schema : job.GetSchemas())
        for (const auto& task : schema->GetTasks())
            if (task->GetMetaTask().name == name) return *task;
    throw std::out_of_range("No task " + name);
}

std::list<std::string> Markers(Level& level, int16_t floor) {
    auto& markers = level.architect->GetFinishMarkers();
    return markers.count(floor) ? markers.at(floor) : std::list<std::string>();
}

} // namespace

// A traced office on the ground floor: the jobs come from the validation's
// requests, the rule of its type first, then the finish rules it names.
TEST(JobMakingTest, AValidatedFloorGivesItsSectorsJobsAndThenTheirFinishRules) {
    Level level;
    const auto office = level.Trace("Office", Rectangle(2, 2, 8, 6));
    MessageRecorder dispatches({MSG_DISPATCH_REQUEST});
    level.grid->Validate();

    EXPECT_EQ(level.JobRules(), (std::vector<std::string>{"Office", "sector_cleaning", "floor_backfill"}));
    // The ground's backfill is compacted where it lies: it asks for nothing
    // (nothing on the site brings unsorted waste).
    Job::Quantities backfill;
    Job::Cells cells;
    level.taskMaster.GetJobAt(2)->CollectMaterials(backfill, true, cells);
    EXPECT_TRUE(backfill.empty());
    const Job& job = *level.taskMaster.GetJobs().front();
    EXPECT_EQ(job.GetFloor(), Ground);
    EXPECT_EQ(job.GetSectors(), (Job::Sectors{office}));
    EXPECT_EQ(job.GetZone1(), (Job::Rectangles{Rectangle(2, 2, 8, 6)}));
    EXPECT_EQ(job.GetZone3(), job.GetZone1());
    EXPECT_EQ(job.GetDirection(), SectorJobMessage::DefaultCapacity);
    // Every schema of the office's rule has tiled tasks on the ground floor;
    // the slab is cut into 2 x 2 patches.
    EXPECT_EQ(SchemaNames(job), (std::vector<std::string>{"sc_scaffold", "sc_structure", "sc_shell", "sc_second_work",
                                                          "sc_interior", "sc_exterior"}));
    const Task& slab = TaskNamed(job, "slab");
    EXPECT_EQ(slab.GetMetaTask().name, "slab");
    EXPECT_EQ(slab.GetTiles().size(), 6u);
    EXPECT_EQ(slab.GetGroups().size(), 6u);
    EXPECT_EQ(slab.GetGroups().front().subTasks.size(), 2u);
    // The rule's choice set is locked by its first job.
    EXPECT_TRUE(level.architect->GetChoiceSetByName("Office").IsLocked());
    EXPECT_EQ(Markers(level, Ground), (std::list<std::string>{"sector_cleaning", "floor_backfill"}));
    // Each job asked for its floor to be dispatched.
    EXPECT_EQ(dispatches.ids.size(), 3u);
}

TEST(JobMakingTest, TwoSectorsWhoseRulesNameTheSameFinishRulesAddThemOnce) {
    Level level;
    level.Trace("Office", Rectangle(2, 2, 8, 6));
    level.Trace("Hall", Rectangle(10, 2, 14, 6));
    level.Trace("SectorEmpty", Rectangle(16, 2, 20, 6));
    level.grid->Validate();
    EXPECT_EQ(Markers(level, Ground), (std::list<std::string>{"sector_cleaning", "floor_backfill"}));
    // The empty type's rule has no schema: its job is finished at once.
    EXPECT_EQ(level.JobRules(),
              (std::vector<std::string>{"Office", "Hall", "SectorEmpty", "sector_cleaning", "floor_backfill"}));
    EXPECT_TRUE(level.taskMaster.GetJobs().front()->GetSchemas().size() > 0);
    EXPECT_TRUE(level.taskMaster.GetJobAt(2)->IsFinished());
    // The plain finish rule keeps the sectors whose type's rule names it, the
    // ballast rule every sector of the floor.
    EXPECT_EQ(level.taskMaster.GetJobAt(3)->GetSectorUnion().size(), 2u);
    EXPECT_EQ(level.taskMaster.GetJobAt(4)->GetSectorUnion().size(), 3u);
    EXPECT_EQ(level.taskMaster.GetJobAt(4)->GetSectors().size(), 3u);
}

TEST(JobMakingTest, ARequestWithoutSectorsMakesAZoneJobAndItsValueIsTheDirection) {
    Level level;
    SectorJobMessage item("StairCore", Ground, {Rectangle(4, 6, 6, 9)}, 3);
    item.SetChoiceSetId(NameRegistry::StructureSet);
    Tarnwick::PostMessage(item);
    ASSERT_EQ(level.JobRules(), std::vector<std::string>{"StairCore"});
    const Job& job = *level.LastJob();
    EXPECT_TRUE(job.GetSectors().empty());
    EXPECT_EQ(job.GetZone2(), (Job::Rectangles{Rectangle(4, 6, 6, 9)}));
    EXPECT_EQ(job.GetChoiceSetId(), NameRegistry::StructureSet);
    // The flight ("once") is the zone's first cell, of the request's side.
    ASSERT_EQ(SchemaNames(job), (std::vector<std::string>{"sc_stairs_walls", "sc_stairs", "sc_stairs_finish"}));
    const Tile& flight = *TaskNamed(job, "flight").GetTiles().at(0);
    EXPECT_EQ(flight.GetOrigin(), GridPoint(4, 6));
    EXPECT_EQ(flight.GetId(), 3);
    EXPECT_EQ(flight.GetCellValue(GridPoint(4, 6)), 3);
    // The stair core's rule names no finish rule.
    EXPECT_TRUE(Markers(level, Ground).empty());
}

TEST(JobMakingTest, TheExcavationsRequestMakesTheJobsOfItsKindAndOfItsKindGround) {
    Level level;
    ExcavationJobMessage dig("foundation", Ground, {Rectangle(2, 2, 12, 12)}, {Rectangle(4, 4, 10, 10)}, "talus");
    Tarnwick::PostMessage(dig);
    EXPECT_EQ(level.JobRules(), (std::vector<std::string>{"foundation", "foundationGround"}));
    EXPECT_EQ(level.taskMaster.GetJobAt(0)->GetZone1(), (Job::Rectangles{Rectangle(2, 2, 12, 12)}));
    EXPECT_EQ(level.taskMaster.GetJobAt(1)->GetZone1(), (Job::Rectangles{Rectangle(4, 4, 10, 10)}));
    // A foundation rule's floor span is the excavation's depth.
    Level::Manager().GetExcavationArea()->SetDepth(3);
    Tarnwick::PostMessage(dig);
    EXPECT_EQ(level.taskMaster.GetJobAt(2)->GetFloorSpan(), 3);
    EXPECT_EQ(level.taskMaster.GetJobAt(1)->GetFloorSpan(), 0);
}

TEST(JobMakingTest, ARegenerationForAFloorWithoutFinishMarkersMakesNoJob) {
    Level level;
    const auto office = level.Trace("Office", Rectangle(2, 2, 8, 6));
    SectorJobMessage regenerate(Ground + 1, {office}, {office}, {});
    Tarnwick::PostMessage(regenerate);
    EXPECT_TRUE(level.taskMaster.GetJobs().empty());
}

TEST(JobMakingTest, EachLinkingGivesItsTrenchItsPipeOrWireAndItsBallast) {
    Level level;
    ConnectionInfo wire{1, Rectangle(0, 10, 6, 13), Rectangle(0, 11, 6, 12), 0};
    ConnectionInfo other{2, Rectangle(10, 0, 13, 6), Rectangle(11, 0, 12, 6), 3};
    level.architect->MakeLinkingJobs({wire, other});
    EXPECT_EQ(level.JobRules(),
              (std::vector<std::string>{"excavation_external_linking", "placement_external_linking_wire",
                                        "ballast_external_linking", "excavation_external_linking",
                                        "placement_external_linking_pipe", "ballast_external_linking"}));
    EXPECT_EQ(level.taskMaster.GetJobAt(4)->GetZone1(), (Job::Rectangles{Rectangle(11, 0, 12, 6)}));
    EXPECT_EQ(level.taskMaster.GetJobAt(5)->GetZone1(), (Job::Rectangles{Rectangle(10, 0, 13, 6)}));
    EXPECT_EQ(level.taskMaster.GetJobAt(5)->GetDirection(), 3);
    EXPECT_EQ(level.taskMaster.GetJobAt(5)->GetFloor(), Ground);
    EXPECT_TRUE(Markers(level, Ground).empty());
    // Only the pipe and the wire are brought, a length a cell: the trenches
    // are filled with their own earth (nothing on the site brings waste).
    Job::Quantities materials;
    Job::Cells cells;
    for (const auto& job : level.taskMaster.GetJobs()) job->CollectMaterials(materials, true, cells);
    EXPECT_EQ(materials, (Job::Quantities{{Logistics::GetMaterialTypeFromString("Technique"), 12}}));
}

TEST(JobMakingTest, ARequestNamingNoRuleFailsBeforeAnyJobIsMade) {
    Level level;
    const auto office = level.Trace("Office", Rectangle(2, 2, 8, 6));
    SectorJobMessage unknown("Nowhere", Ground, {Rectangle(1, 1, 2, 2)}, 8);
    EXPECT_THROW(level.architect->MakeSectorJobs(unknown, ""), Architect::UnknownMetaJobParameters);
    EXPECT_THROW(level.architect->MakeJob("Nowhere", Rectangle(1, 1, 2, 2), Ground, 0),
                 Architect::UnknownMetaJobParameters);
    // A finish marker without its rule stops the regeneration there; the jobs before it stay.
    level.architect->GetFinishMarkers()[Ground] = {"sector_cleaning", "Nowhere", "floor_backfill"};
    EXPECT_THROW(level.architect->RemakeFinishJobs(Ground, {office}, {}, {}), Architect::UnknownMetaJobParameters);
    EXPECT_EQ(level.JobRules(), std::vector<std::string>{"sector_cleaning"});
    // Posted, the request is logged and the level goes on.
    Tarnwick::PostMessage(unknown);
    EXPECT_EQ(level.JobRules().size(), 1u);
}

// A foundation job over zones, when the foundation is dug with slopes, hands
// the building manager the heavy material a ballast job would take over the
// zone less the excavation's border.
TEST(JobMakingTest, ATalusFoundationsZoneJobEstimatesItsBallast) {
    Level level(R"(
      <CHOICESET name="foundation">
        <OPTION name="depth"><VALUE name="1" default="true"/></OPTION>
        <OPTION name="type"><VALUE name="talus" default="true"/><VALUE name="vertical"/></OPTION>
        <OPTION name="groundWaterPullDown"><VALUE name="nothing" default="true"/><VALUE name="wells"/></OPTION>
        <OPTION name="groundLinkage"><VALUE name="slab" default="true"/><VALUE name="piles"/></OPTION>
      </CHOICESET>
      <RULE name="dig" is_foundation="true"><SCHEMA name="s"><TASK name="t" where="each">
        <SUBTASK name="d" weight="1"/></TASK></SCHEMA></RULE>
      <RULE name="fill" is_ballast="true"><SCHEMA name="f"><TASK name="t" where="each"><SUBTASK name="g" weight="1">
        <INPUT_MATERIAL type="Piles" quantity="2"/><INPUT_MATERIAL type="UnsortedWaste" quantity="5"/>
      </SUBTASK></TASK></SCHEMA></RULE>)");
    Logistics logistics(std::string(SOURCE_ROOT) + "/Data/Configuration/Logistics.xml");
    LogisticsServices::Get().logistics = &logistics;
    Level::Manager().GetExcavationArea()->SetDepth(1);
    MessageRecorder highlights({MSG_ADVISOR_HIGHLIGHT_ON});
    // 8 x 8 less 3 cells all round: 4 cells of 2 piles; the waste is no heavy load.
    level.architect->MakeJob("dig", Rectangle(0, 0, 8, 8), Ground, 0);
    EXPECT_EQ(Level::Manager().GetTalusQuantity(), 8);
    EXPECT_EQ(highlights.ids.size(), 1u);
    level.architect->MakeJob("dig", Rectangle(0, 0, 10, 8), Ground, 0);
    EXPECT_EQ(Level::Manager().GetTalusQuantity(), 16);
    EXPECT_EQ(highlights.ids.size(), 1u);
    // Only the jobs the architect made are in the task master, each with its own schemas.
    EXPECT_EQ(level.JobRules(), (std::vector<std::string>{"dig", "dig"}));
    Option& type = level.architect->GetChoiceSet(NameRegistry::FoundationSet).GetOption(NameRegistry::TypeOption);
    type.SelectValue(type.GetValue(NameRegistry::Values().GetId("vertical", false)), false);
    level.architect->MakeJob("dig", Rectangle(0, 0, 8, 8), Ground, 0);
    EXPECT_EQ(Level::Manager().GetTalusQuantity(), 0);
    LogisticsServices::Get().logistics = nullptr;
}
