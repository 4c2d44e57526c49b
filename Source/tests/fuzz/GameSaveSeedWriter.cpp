// Writes the seed saves of the game-save fuzzer into the folder given: an
// empty game, and one with actors (one without a brain), named actors, jobs
// with sub-tasks handed out and material provided, a profile with worker
// values and records, a building manager's lists, registry and grid, a
// delivery area holding cement and piles, a delivery and a removal ordered,
// stock areas, an excavation, and references of every chain.
#include <cstdio>
#include <string>
#include "GameSaveCheck.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Building/ExcavationArea.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "Mechanics/Logistics/Schedule/OutputCommand.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"

using namespace FuzzChecks::GameSaveCase;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    Install();
    Build::Fakes::FakeActorMaker maker;
    Tarnwick::Fakes::ScopedEngine scope;
    World empty;
    Save(folder + "/empty.sav", empty, scope.engine);

    World full;
    auto* worker = scope.engine.Add(std::make_unique<Build::Fakes::FakeGameActor>("ActorEx", "Worker"));
    scope.engine.Add(std::make_unique<Build::Fakes::FakeGameActor>("ActorEx", "Truck"));
    worker->SetBrain(new Brain(worker));
    full.named["foreman"] = worker;
    full.actorRefs = {worker, nullptr};
    full.profile.AddPoints(120);
    full.profile.SetWorkerValue(3, 1, 0.5f);
    // Jobs of the rules; a sub-task handed out, one with material provided.
    Build::BuildingConstruction::BuildingManager::GetInstance().SetArchitect(&TheArchitect());
    TheArchitect().MakeJob("Room", Build::Rectangle(0, 0, 2, 1), 5, 3);
    TheArchitect().MakeJob("Room", Build::Rectangle(4, 4, 5, 6), 6, 8);
    const auto& job = *Services::Master().GetJobs().front();
    const std::shared_ptr<Build::Task> cells = job.GetSchemas()[0]->GetTasks()[0];
    const auto taken = cells->GetGroups().front().subTasks.front();
    cells->TakeSubTask(taken);
    cells->GetGroups().back().subTasks.front()->AddProvidedQuantity(3, 2, nullptr);
    full.subTasks = {taken, cells->GetGroups().back().subTasks.back()};
    full.task = job.GetSchemas()[1]->GetTasks()[0];
    full.text = "Équipe 2";
    full.time = Build::GameTime(98765);
    full.delivery->DeliverInstantly(13, 30);
    full.delivery->DeliverInstantly(0, 8);
    Build::BuildingConstruction::BuildingManager& building =
        Build::BuildingConstruction::BuildingManager::GetInstance();
    building.AddPier(Build::GridPoint(3, 4), 7, 5);
    building.AddPlacementCell(5, Build::GridPoint(2, 2));
    building.BlockCell(Build::GridPoint(1, 9));
    building.SelectFloor(1);
    building.AddBonusFloors(1);
    building.ReachMilestone(1);
    // Hired workers in two crews, one with a rally point and a meeting, a hired advisor.
    Build::Budget::GetInstance().SetMoney(100000);
    Workforce& workforce = TheWorkforce();
    for (uint8_t id = 0; id < 3; ++id) workforce.crews.CreateCrew(id, "Crew " + std::to_string(id));
    Build::Crew& crew = workforce.crews.GetCrew(1);
    for (const char* name : {"A1", "B2", "C3"}) workforce.crews.AssignToCrew(workforce.workers.Hire(name), 1);
    workforce.crews.AssignToCrew(workforce.workers.GetWorkerInfo("C3").GetWorker(), 2);
    crew.SetRallyPoint(Build::Crew::OnBuilding, Build::Crew::Point(20, 10, 20));
    crew.RequestMeeting(5);
    crew.SetWorkPriority(3, 0);
    workforce.crews.SelectCrew(true, 2, nullptr);
    workforce.advisors.HireAdvisor(workforce.advisors.GetAdvisor(0, 1));
    // A floor's work and needs, and the site's circle and production level.
    building.InitializeFloors();
    building.AddPlannedWork(0, 2, 30);
    building.AddDoneWork(0, 2, 12);
    building.AddMaterialNeed(0, Build::MaterialNeed(Build::INeed::Point(15, 0, 15), 5, 3, 9));
    building.UpdateWorkerNeed(0, std::make_shared<Build::WorkerNeed>(Build::INeed::Point(15, 0, 15), 2, 1));
    full.site->AddExclusionRadius(Build::GridPosition(4, 5, 6), 14);
    full.site->SetProductionLevel(12, 3, 0.5f);
    // Cement delivered on Monday morning, waste taken away on Friday, two stock areas.
    Build::Logistics& logistics = full.logistics.logistics;
    auto delivery = std::make_unique<Build::InputCommand>();
    delivery->SetType(13);
    delivery->SetQuantity(40);
    logistics.GetSchedule().SetCommand({0, 0}, std::move(delivery));
    auto removal = std::make_unique<Build::OutputCommand>();
    removal->SetType(18);
    logistics.GetSchedule().SetCommand({4, 3}, std::move(removal));
    logistics.CreateStockAreas(Build::RectZone(Build::Rectangle(20, 0, 23, 3)), Build::LegoKind::Discharge1x1_01, 1);
    logistics.CreateStockAreas(Build::RectZone(Build::Rectangle(20, 6, 25, 8)), Build::LegoKind::Discharge1x1_01, 2);
    auto area = std::make_shared<Build::ExcavationArea>();
    area->SetKind("talus");
    area->SetFootprint(Build::RectZone(Build::Rectangle(2, 2, 9, 7)));
    building.SetExcavationArea(area);
    Save(folder + "/full.sav", full, scope.engine);
    ClearLevel(OwnParts(), scope.engine);
    std::printf("2 seeds in %s\n", folder.c_str());
    return 0;
}
